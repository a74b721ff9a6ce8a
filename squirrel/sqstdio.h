// Loading script files.
#pragma once

#include "squirrel/squirrel.h"

// Compiles the file and pushes its top level as a closure. The path is used
// as given. A compiled (binary) script is refused with a compile error.
SQRESULT sqstd_loadfile(HSQUIRRELVM v, const SQChar* filename, SQBool printerror);
// Loads the file and calls it with the value on top of the stack as `this`.
SQRESULT sqstd_dofile(HSQUIRRELVM v, const SQChar* filename, SQBool retval, SQBool printerror);
