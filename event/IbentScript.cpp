#include "event/IbentScript.h"

#include <cstdio>
#include <cstring>

#include "platform/DxLib.h"
#include "squirrel/sqstdaux.h"
#include "squirrel/sqstdio.h"

namespace {
int openMachines = 0;

// Far more than any event needs in one frame, yet a script that never ends
// gives the frame back within a second or so.
constexpr uint64_t StepsPerCall = 20'000'000;

// The engine's text for a call stopped by the limit.
bool StoppedByLimit(HSQUIRRELVM vm) {
    const SQInteger top = sq_gettop(vm);
    sq_getlasterror(vm);
    const SQChar* text = "";
    const bool stopped = SQ_SUCCEEDED(sq_getstring(vm, -1, &text)) && std::strcmp(text, "step limit reached") == 0;
    sq_settop(vm, top);
    return stopped;
}
}  // namespace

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

void IbentScript::Report(const char* what) {
    const SQInteger top = sq_gettop(vm);
    sq_getlasterror(vm);
    const SQChar* text = "";
    if (SQ_FAILED(sq_getstring(vm, -1, &text))) text = "";
    printfDx("%s %s: %s\n", path_.c_str(), what, text);
    sq_settop(vm, top);
}

void IbentScript::Fail(const char* what) {
    Report(what);
    Close();
}

bool IbentScript::RunTopLevel() {
    const SQInteger top = sq_gettop(vm);
    if (SQ_FAILED(sqstd_loadfile(vm, path_.c_str(), SQTrue))) {
        Fail("does not compile");
        return false;
    }
    sq_pushroottable(vm);
    sq_setsteplimit(vm, StepsPerCall);
    const bool ran = SQ_SUCCEEDED(sq_call(vm, 1, SQFalse, SQTrue));
    sq_settop(vm, top);
    if (!ran) {
        Fail("fails at its top level");
        return false;
    }
    return true;
}

// A missing function is passed over, and one that fails is reported and
// passed over; the stack is left as it was. One that runs past the step
// limit has its machine closed, as if the event had no script.
void IbentScript::CallFunction(const char* name, int frame, int page, bool withArguments) {
    if (vm == nullptr) return;
    const SQInteger top = sq_gettop(vm);
    sq_pushroottable(vm);
    sq_pushstring(vm, name, -1);
    if (SQ_SUCCEEDED(sq_get(vm, -2))) {
        sq_pushroottable(vm);
        if (withArguments) {
            sq_pushinteger(vm, frame);
            sq_pushinteger(vm, page);
        }
        sq_setsteplimit(vm, StepsPerCall);
        if (SQ_FAILED(sq_call(vm, withArguments ? 3 : 1, withArguments ? SQTrue : SQFalse, SQTrue))) {
            sq_settop(vm, top);
            if (StoppedByLimit(vm))
                Fail(name);
            else
                Report(name);
            return;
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
