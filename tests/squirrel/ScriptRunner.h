// Runs a script from a string and collects what it prints.
#pragma once

#include <string>

struct ScriptRun {
    bool compiled = false;
    bool ok = false;
    std::string out;
    std::string error;  // last error text when !ok
};

ScriptRun runScript(const std::string& source);
