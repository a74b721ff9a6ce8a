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

// The names the game binds, so that event scripts in the corpus run deep.
const char* const kBoundNames[] = {
    "Native", "ScorePlus", "BossMuki", "BossMoveRun", "BossMoveSet", "BossSet", "MyShipMuki", "MyShipMoveRun",
    "MyShipMoveSet", "MyShipSet", "SetIbentNumber", "SetIbentStatus", "SetHyoujiStatus", "SetIbentFlag",
    "WindowMoveSet", "WindowMoverun", "WindowSet", "GetIbentNumber", "GetIbentStatus", "GetHyoujiStatus",
    "GetIbentFlag", "SetTranceCnt", "GetTranceCnt", "PlusTranceCnt", "IbentObjectDelete", "IbentObjectrun",
    "SelectIbentObject", "IbentObjectSet", "IbentObjectMuki", "SetIbentObject", "BossZeroSet", "MyShipZeroSet",
    "WindowZeroSet", "IbentObjectDeleteAll", "MyShipAlpha",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HSQUIRRELVM v = sq_open(1024);
    sq_setprintfunc(v, silentPrint);
    sq_setsteplimit(v, 20000);
    sq_pushroottable(v);
    for (const char* name : kBoundNames) {
        sq_pushstring(v, name, -1);
        *static_cast<void**>(sq_newuserdata(v, sizeof(void*))) = nullptr;
        sq_newclosure(v, fuzzNative, 1);
        sq_createslot(v, -3);
    }
    sq_pop(v, 1);
    if (SQ_SUCCEEDED(sq_compilebuffer(v, reinterpret_cast<const SQChar*>(data), SQInteger(size), "fuzz", SQTrue))) {
        sq_pushroottable(v);
        sq_call(v, 1, SQTrue, SQTrue);
        sq_settop(v, 0);
        // Call what the script left under the names the game calls.
        const char* const entries[] = {"Ibent_Start", "Ibent", "Ibent", "Ibent_End"};
        for (int n = 0; n < 4; ++n) {
            sq_pushroottable(v);
            sq_pushstring(v, entries[n], -1);
            if (SQ_SUCCEEDED(sq_get(v, -2))) {
                sq_pushroottable(v);
                bool withArgs = n == 1 || n == 2;
                if (withArgs) {
                    sq_pushinteger(v, n == 1 ? -1 : 40);
                    sq_pushinteger(v, n - 1);
                }
                sq_call(v, withArgs ? 3 : 1, SQTrue, SQTrue);
            }
            sq_settop(v, 0);
        }
    }
    sq_close(v);
    return 0;
}
