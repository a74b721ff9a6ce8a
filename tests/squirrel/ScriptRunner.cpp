#include "ScriptRunner.h"

#include "squirrel/squirrel.h"

#include <cstdarg>
#include <cstdio>

namespace {

std::string* g_out = nullptr;

void capturePrint(HSQUIRRELVM, const SQChar* format, ...) {
    char buf[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (g_out) *g_out += buf;
}

}  // namespace

std::string lastError(HSQUIRRELVM v) {
    sq_getlasterror(v);
    const SQChar* s = "";
    sq_getstring(v, -1, &s);
    std::string text = s;
    sq_pop(v, 1);
    return text;
}

ScriptRun runScript(const std::string& source) {
    ScriptRun r;
    HSQUIRRELVM v = sq_open(1024);
    g_out = &r.out;
    sq_setprintfunc(v, capturePrint);
    if (SQ_FAILED(sq_compilebuffer(v, source.data(), SQInteger(source.size()), "test", SQFalse))) {
        r.error = lastError(v);
    } else {
        r.compiled = true;
        sq_pushroottable(v);
        r.ok = SQ_SUCCEEDED(sq_call(v, 1, SQFalse, SQFalse));
        if (!r.ok) r.error = lastError(v);
    }
    sq_close(v);
    g_out = nullptr;
    return r;
}
