// Runs one script file: `sq script.nut`. `print` writes to standard output;
// a compile or run-time error is written to standard error and the exit
// status is 1.
#include "squirrel/sqstdaux.h"
#include "squirrel/sqstdio.h"
#include "squirrel/squirrel.h"

#include <cstdarg>
#include <cstdio>

namespace {

void printToStdout(HSQUIRRELVM, const SQChar* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
}

void printToStderr(HSQUIRRELVM, const SQChar* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

void reportLastError(HSQUIRRELVM v, bool withCallStack) {
    std::fflush(stdout);
    sq_getlasterror(v);
    const SQChar* text = "unknown error";
    sq_getstring(v, -1, &text);
    std::fprintf(stderr, "%s\n", text);
    sq_pop(v, 1);
    if (withCallStack) {
        sq_setprintfunc(v, printToStderr);
        sqstd_printcallstack(v);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s script.nut\n", argv[0]);
        return 2;
    }
    HSQUIRRELVM v = sq_open(1024);
    sq_setprintfunc(v, printToStdout);
    int status = 0;
    if (SQ_FAILED(sqstd_loadfile(v, argv[1], SQFalse))) {
        reportLastError(v, false);
        status = 1;
    } else {
        sq_pushroottable(v);
        if (SQ_FAILED(sq_call(v, 1, SQFalse, SQFalse))) {
            reportLastError(v, true);
            status = 1;
        }
    }
    std::fflush(stdout);
    sq_close(v);
    return status;
}
