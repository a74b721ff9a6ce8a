#include "event/IbentScript.h"

#include <cstdio>

#include "platform/DxLib.h"
#include "squirrel/sqstdaux.h"
#include "squirrel/sqstdio.h"

namespace {
int openMachines = 0;
}

int OpenIbentMachines() { return openMachines; }

std::string IbentScriptPath(int stageNumber, int kind, int number) {
    char name[64];
    std::snprintf(name, sizeof name, "datas/script\\IBentScript%1d_%1d_%02d.nut", stageNumber, kind, number);
    return name;
}

IbentScript::IbentScript(int stageNumber, int kind, int number)
    : stageNumber(stageNumber), kind(kind), number(number) {
    const std::string gamePath = IbentScriptPath(stageNumber, kind, number);
    const int file = FileRead_open(gamePath.c_str(), FALSE);
    if (file == 0) return;
    FileRead_close(file);
    path_ = ResolveGamePath(gamePath.c_str());
    hasScript = 1;
    vm = sq_open(1024);
    ++openMachines;
    sqstd_seterrorhandlers(vm);
    RegisterIbentFunctions(vm);
}

IbentScript::~IbentScript() { Close(); }

void IbentScript::Close() {
    if (vm != nullptr) {
        sq_close(vm);
        vm = nullptr;
        --openMachines;
    }
    hasScript = 0;
}

void IbentScript::Fail(const char* what) {
    const SQInteger top = sq_gettop(vm);
    sq_getlasterror(vm);
    const SQChar* text = "";
    if (SQ_FAILED(sq_getstring(vm, -1, &text))) text = "";
    printfDx("%s %s: %s\n", path_.c_str(), what, text);
    sq_settop(vm, top);
    Close();
}

bool IbentScript::RunTopLevel() {
    const SQInteger top = sq_gettop(vm);
    if (SQ_FAILED(sqstd_loadfile(vm, path_.c_str(), SQTrue))) {
        Fail("does not compile");
        return false;
    }
    sq_pushroottable(vm);
    const bool ran = SQ_SUCCEEDED(sq_call(vm, 1, SQFalse, SQTrue));
    sq_settop(vm, top);
    if (!ran) {
        Fail("fails at its top level");
        return false;
    }
    return true;
}

// A missing function, or one that fails, is passed over; the stack is left
// as it was.
void IbentScript::CallFunction(const char* name, int frame, int page, bool withArguments) {
    const SQInteger top = sq_gettop(vm);
    sq_pushroottable(vm);
    sq_pushstring(vm, name, -1);
    if (SQ_SUCCEEDED(sq_get(vm, -2))) {
        sq_pushroottable(vm);
        if (withArguments) {
            sq_pushinteger(vm, frame);
            sq_pushinteger(vm, page);
        }
        if (SQ_SUCCEEDED(sq_call(vm, withArguments ? 3 : 1, withArguments ? SQTrue : SQFalse, SQTrue)) &&
            withArguments) {
            SQInteger result = 0;
            sq_getinteger(vm, -1, &result);
        }
    }
    sq_settop(vm, top);
}

void IbentScript::CallIbentStart() {
    if (!hasScript || !RunTopLevel()) return;
    CallFunction("Ibent_Start", 0, 0, false);
    CallFunction("Ibent_Start", 0, 0, false);
}

void IbentScript::CallIbent(int frame, int page) {
    if (!hasScript || !RunTopLevel()) return;
    CallFunction("Ibent", frame, page, true);
}

void IbentScript::CallIbentEnd() {
    if (!hasScript || !RunTopLevel()) return;
    CallFunction("Ibent_End", 0, 0, false);
    CallFunction("Ibent_End", 0, 0, false);
}
