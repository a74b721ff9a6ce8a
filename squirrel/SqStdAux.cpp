// Reports of compile and run-time errors, printed through the machine's print
// function (nothing is printed when none is set).
#include "squirrel/sqstdaux.h"

#include "squirrel/SqVM.h"

using namespace sq;

namespace {

void compilerError(HSQUIRRELVM v, const SQChar* desc, const SQChar* source, SQInteger line, SQInteger column) {
    if (v->printfn) v->printfn(v, "%s line = (%d) column = (%d) : error %s\n", source, int(line), int(column), desc);
}

SQInteger runtimeError(HSQUIRRELVM v) {
    if (!v->printfn) return 0;
    const SQChar* msg = "unknown";
    if (sq_gettop(v) >= 2) sq_getstring(v, 2, &msg);
    v->printfn(v, "\nAN ERROR HAS OCCURED [%s]\n", msg);
    sqstd_printcallstack(v);
    return 0;
}

}  // namespace

void sqstd_printcallstack(HSQUIRRELVM v) {
    if (!v->printfn) return;
    v->printfn(v, "\nCALLSTACK\n");
    for (const std::string& line : v->errorTrace) v->printfn(v, "%s\n", line.c_str());
}

void sqstd_seterrorhandlers(HSQUIRRELVM v) {
    sq_setcompilererrorhandler(v, compilerError);
    sq_newclosure(v, runtimeError, 0);
    sq_seterrorhandler(v);
}
