// Runs a script from a string and collects what it prints.
#pragma once

#include <string>

#include "squirrel/squirrel.h"

struct ScriptRun {
    bool compiled = false;
    bool ok = false;
    std::string out;
    std::string error;  // last error text when !ok
};

ScriptRun runScript(const std::string& source);

// The VM's last error as text; the stack is left as it was.
std::string lastError(HSQUIRRELVM v);
