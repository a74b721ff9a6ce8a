// Turns script text into a Script: a tree with names resolved at compile time.
#pragma once

#include "squirrel/SqAst.h"

#include <memory>
#include <string>
#include <string_view>

namespace sq {

struct VM;

struct CompileError {
    std::string message;
    int line;
    int col;
};

// Throws CompileError on a syntax error.
std::shared_ptr<const Script> compileScript(VM& vm, std::string_view src, const std::string& sourceName);

// Sets the last error to "source:line:column: message" and, when asked, hands
// the error to the compiler error handler.
void reportCompileError(VM& vm, const std::string& message, const std::string& source, int line, int col,
                        bool callHandler);

}  // namespace sq
