// One fuzz input: compile it as a script and run what compiles, bounded by a
// step limit. Any crash, sanitizer report or leak is a fault in the engine.
#include "squirrel/squirrel.h"

#include <cstddef>
#include <cstdint>

namespace {

SQInteger fuzzNative(HSQUIRRELVM v) {
    SQInteger i = 0;
    SQFloat f = 0;
    SQBool b = SQFalse;
    sq_getinteger(v, 2, &i);
    sq_getfloat(v, 3, &f);
    sq_tobool(v, 4, &b);
    sq_pushinteger(v, i + SQInteger(b));
    return 1;
}

void silentPrint(HSQUIRRELVM, const SQChar*, ...) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HSQUIRRELVM v = sq_open(1024);
    sq_setprintfunc(v, silentPrint);
    sq_setsteplimit(v, 20000);
    sq_pushroottable(v);
    sq_pushstring(v, "Native", -1);
    *static_cast<void**>(sq_newuserdata(v, sizeof(void*))) = nullptr;
    sq_newclosure(v, fuzzNative, 1);
    sq_createslot(v, -3);
    sq_pop(v, 1);
    if (SQ_SUCCEEDED(sq_compilebuffer(v, reinterpret_cast<const SQChar*>(data), SQInteger(size), "fuzz", SQTrue))) {
        sq_pushroottable(v);
        sq_call(v, 1, SQTrue, SQTrue);
        sq_settop(v, 0);
        // Call whatever the script left under the name the game calls.
        sq_pushroottable(v);
        sq_pushstring(v, "Ibent", -1);
        if (SQ_SUCCEEDED(sq_get(v, -2))) {
            sq_pushroottable(v);
            sq_pushinteger(v, -1);
            sq_pushinteger(v, 0);
            sq_call(v, 3, SQTrue, SQTrue);
        }
        sq_settop(v, 0);
    }
    sq_close(v);
    return 0;
}
