// One event's script machine: finds the script file, opens a machine when it
// exists, binds the game's functions and calls the three the script defines.
#pragma once

#include <string>

#include "squirrel/squirrel.h"

// "datas/script\IBentScript%1d_%1d_%02d.nut" for stage (from 1), kind, number.
std::string IbentScriptPath(int stageNumber, int kind, int number);

class IbentScript {
public:
    IbentScript(int stageNumber, int kind, int number);
    // Closes a machine still open, as when play ends during an event.
    ~IbentScript();
    IbentScript(const IbentScript&) = delete;
    IbentScript& operator=(const IbentScript&) = delete;

    void CallIbentStart();
    void CallIbent(int frame, int page);
    void CallIbentEnd();
    void Close();

    HSQUIRRELVM vm = nullptr;
    int stageNumber = 0;
    int kind = 0;
    int number = 0;
    unsigned char hasScript = 0;

private:
    // Compiles the file and runs its top level; on failure reports the
    // engine's error text and lets the event run on without a script.
    bool RunTopLevel();
    void CallFunction(const char* name, int frame, int page, bool withArguments);
    void Report(const char* what);
    void Fail(const char* what);

    std::string path_;
};

// Binds the 34 game functions into the root table of vm.
void RegisterIbentFunctions(HSQUIRRELVM vm);

// The eased camera move of WindowMoveSet / WindowMoverun.
struct WindowMoveStateRecord {
    double easeVX = 0, easeVY = 0;
    double easeAX = 0, easeAY = 0;
    int easeLeft = 0;
    int easeOn = 0;
    int easeTotal = 0;
    double easeFromX = 0, easeFromY = 0;
};
extern WindowMoveStateRecord WindowMoveState;

// How many machines are open now; for tests.
int OpenIbentMachines();
