// The script engine's C-style interface. Values live on the machine's stack;
// index 1 is the bottom of the current frame and negative indexes count down
// from the top (-1 is the top).
//
// Failures never escape as crashes: a call that fails returns SQ_ERROR with
// the last error set (a compile error reads "file:line:column: message"), and
// sq_call pops its parameters whether it succeeds or not. Calls nest at most
// 500 deep; deeper recursion is the run-time error "stack overflow".
#pragma once

#include <cstdint>

namespace sq {
struct VM;
}

typedef sq::VM* HSQUIRRELVM;
typedef int32_t SQInteger;
typedef uint32_t SQUnsignedInteger;
typedef float SQFloat;
typedef char SQChar;
typedef uint32_t SQBool;
typedef SQInteger SQRESULT;
typedef void* SQUserPointer;
typedef SQInteger (*SQFUNCTION)(HSQUIRRELVM);
typedef SQInteger (*SQRELEASEHOOK)(SQUserPointer, SQInteger size);
typedef void (*SQPRINTFUNCTION)(HSQUIRRELVM, const SQChar* format, ...);
typedef void (*SQCOMPILERERROR)(HSQUIRRELVM, const SQChar* desc, const SQChar* source, SQInteger line,
                                SQInteger column);

constexpr SQBool SQTrue = 1;
constexpr SQBool SQFalse = 0;
constexpr SQRESULT SQ_OK = 0;
constexpr SQRESULT SQ_ERROR = -1;

inline bool SQ_SUCCEEDED(SQRESULT r) { return r >= 0; }
inline bool SQ_FAILED(SQRESULT r) { return r < 0; }

enum SQObjectType {
    OT_NULL,
    OT_INTEGER,
    OT_FLOAT,
    OT_BOOL,
    OT_STRING,
    OT_TABLE,
    OT_ARRAY,
    OT_CLOSURE,
    OT_NATIVECLOSURE,
    OT_USERDATA,
    OT_USERPOINTER,
    OT_CLASS,
    OT_INSTANCE,
};

// Machine
HSQUIRRELVM sq_open(SQInteger initialstacksize);
void sq_close(HSQUIRRELVM v);
void sq_setprintfunc(HSQUIRRELVM v, SQPRINTFUNCTION printfunc);
SQPRINTFUNCTION sq_getprintfunc(HSQUIRRELVM v);
void sq_setcompilererrorhandler(HSQUIRRELVM v, SQCOMPILERERROR f);
void sq_seterrorhandler(HSQUIRRELVM v);  // pops a closure
// Bounds the statements a machine may run from now on (0 = no bound); a
// script that goes past it fails with a run-time error. The game sets it
// before each call into an event script, so that no script freezes it.
void sq_setsteplimit(HSQUIRRELVM v, uint64_t steps);

// Compiling
SQRESULT sq_compilebuffer(HSQUIRRELVM v, const SQChar* s, SQInteger size, const SQChar* sourcename,
                          SQBool raiseerror);

// Stack
SQInteger sq_gettop(HSQUIRRELVM v);
void sq_settop(HSQUIRRELVM v, SQInteger newtop);
void sq_pop(HSQUIRRELVM v, SQInteger nelems);
void sq_poptop(HSQUIRRELVM v);
void sq_push(HSQUIRRELVM v, SQInteger idx);
void sq_remove(HSQUIRRELVM v, SQInteger idx);

// Pushing values
void sq_pushnull(HSQUIRRELVM v);
void sq_pushinteger(HSQUIRRELVM v, SQInteger n);
void sq_pushfloat(HSQUIRRELVM v, SQFloat f);
void sq_pushbool(HSQUIRRELVM v, SQBool b);
void sq_pushstring(HSQUIRRELVM v, const SQChar* s, SQInteger len);
void sq_pushuserpointer(HSQUIRRELVM v, SQUserPointer p);
void sq_pushroottable(HSQUIRRELVM v);
void sq_newtable(HSQUIRRELVM v);
void sq_newarray(HSQUIRRELVM v, SQInteger size);
SQUserPointer sq_newuserdata(HSQUIRRELVM v, SQUnsignedInteger size);
void sq_newclosure(HSQUIRRELVM v, SQFUNCTION func, SQUnsignedInteger nfreevars);
SQRESULT sq_setnativeclosurename(HSQUIRRELVM v, SQInteger idx, const SQChar* name);

// Reading values
SQObjectType sq_gettype(HSQUIRRELVM v, SQInteger idx);
SQRESULT sq_getinteger(HSQUIRRELVM v, SQInteger idx, SQInteger* i);
SQRESULT sq_getfloat(HSQUIRRELVM v, SQInteger idx, SQFloat* f);
SQRESULT sq_getbool(HSQUIRRELVM v, SQInteger idx, SQBool* b);
void sq_tobool(HSQUIRRELVM v, SQInteger idx, SQBool* b);
SQRESULT sq_getstring(HSQUIRRELVM v, SQInteger idx, const SQChar** c);
SQRESULT sq_getuserpointer(HSQUIRRELVM v, SQInteger idx, SQUserPointer* p);
SQRESULT sq_getuserdata(HSQUIRRELVM v, SQInteger idx, SQUserPointer* p, SQUserPointer* typetag);
SQRESULT sq_settypetag(HSQUIRRELVM v, SQInteger idx, SQUserPointer typetag);
void sq_setreleasehook(HSQUIRRELVM v, SQInteger idx, SQRELEASEHOOK hook);
SQInteger sq_getsize(HSQUIRRELVM v, SQInteger idx);
SQRESULT sq_tostring(HSQUIRRELVM v, SQInteger idx);  // pushes the text of the value

// Tables and other containers
SQRESULT sq_get(HSQUIRRELVM v, SQInteger idx);      // pops a key, pushes the value
SQRESULT sq_rawget(HSQUIRRELVM v, SQInteger idx);
SQRESULT sq_set(HSQUIRRELVM v, SQInteger idx);      // pops a key and a value
SQRESULT sq_newslot(HSQUIRRELVM v, SQInteger idx, SQBool bstatic);
SQRESULT sq_createslot(HSQUIRRELVM v, SQInteger idx);
SQRESULT sq_arrayappend(HSQUIRRELVM v, SQInteger idx);
SQRESULT sq_setdelegate(HSQUIRRELVM v, SQInteger idx);

// Calls
SQRESULT sq_call(HSQUIRRELVM v, SQInteger params, SQBool retval, SQBool raiseerror);
SQRESULT sq_throwerror(HSQUIRRELVM v, const SQChar* err);
void sq_getlasterror(HSQUIRRELVM v);
void sq_reseterror(HSQUIRRELVM v);
