// The standard error reports: both print through the machine's print function.
#pragma once

#include "squirrel/squirrel.h"

void sqstd_seterrorhandlers(HSQUIRRELVM v);
void sqstd_printcallstack(HSQUIRRELVM v);
