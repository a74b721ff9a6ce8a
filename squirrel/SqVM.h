// The machine: its stack, root table and the operations every value supports
// (indexing, arithmetic, comparison, calls), shared by the evaluator, the
// base library and the C interface.
#pragma once

#include "squirrel/SqAst.h"
#include "squirrel/SqObjects.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sq {

// A run-time error on its way to a `catch` or to the calling C code.
struct ScriptError {
    Value value;
    // A stack overflow or the step limit. A script's catch takes it as any
    // other error (past the step limit its next statement fails again); only
    // a `_get` lookup passes it on instead of calling the slot missing.
    bool limit = false;
};

struct Frame {
    Frame* parent = nullptr;
    Value* locals = nullptr;  // locals[0] is `this`
    const FuncProto* proto = nullptr;
    Closure* closure = nullptr;
    Value* varargs = nullptr;
    int nvarargs = 0;
    int line = 0;
    Value ret;
    // `return f(x)` leaves the call here for the caller's loop to make, in
    // place of this frame: the callee and the stack index of `this` and the
    // arguments.
    Value tailFn;
    int tailAt = 0;
    int tailArgs = 0;
};

enum Metamethod {
    MM_ADD, MM_SUB, MM_MUL, MM_DIV, MM_MODULO, MM_UNM, MM_SET, MM_GET, MM_NEWSLOT, MM_DELSLOT, MM_TYPEOF,
    MM_CMP, MM_CALL, MM_CLONED, MM_NEXTI, MM_TOSTRING, MM_INHERITED, MM_NEWMEMBER, MM_COUNT
};

enum DefaultDelegate { DD_TABLE, DD_ARRAY, DD_STRING, DD_NUMBER, DD_CLOSURE, DD_CLASS, DD_INSTANCE, DD_COUNT };

struct CachedScript {
    int64_t size;
    int64_t mtime;
    uint64_t hash;
    std::shared_ptr<const Script> script;
};

struct VM {
    Heap heap;
    Value* stack = nullptr;  // reserved whole, its pages used as it grows
    int cap = 0;
    int top = 0;   // first free slot; every slot from here up is null
    int base = 0;  // stack index of index 1 for the C interface
    Value root;
    Value consts;  // names the compiler replaces by their values
    Value lastError;
    Value errorHandler;
    SQPRINTFUNCTION printfn = nullptr;
    SQCOMPILERERROR compilerError = nullptr;
    Value delegates[DD_COUNT];
    Value mm[MM_COUNT];
    Value constructorName;
    Frame* frame = nullptr;
    int depth = 0;
    const char* nativeStackStart = nullptr;
    size_t nativeStackLimit = 0;  // how much of the C++ stack calls may use from the start
    bool onDeepStack = false;     // running on the thread deep recursion continues on
    uint64_t stepLimit = 0;
    uint64_t steps = 0;
    std::vector<std::string> errorTrace;  // call stack where the last error was raised
    std::unordered_map<std::string, CachedScript> cache;

    explicit VM(int stackSize);
    ~VM();
};

constexpr int kMaxCallDepth = 20000;
// Script calls recurse on the C++ stack: past this much of the caller's
// stack they continue on a thread of their own, whose stack is kept under
// 64 MiB because the address sanitizer refuses to unwind deeper than that.
constexpr size_t kMaxNativeStack = 1u << 20;
constexpr size_t kDeepStackSize = size_t(64) << 20;
constexpr size_t kDeepStackReserve = size_t(6) << 20;  // left free below the deepest call
constexpr int kStackSlots = 1 << 20;
constexpr size_t kMaxStringLength = 1u << 24;
constexpr size_t kMaxArrayLength = 1u << 22;

Value makeString(VM& vm, std::string_view s);
[[noreturn]] void raise(VM& vm, const std::string& message);
[[noreturn]] void raiseValue(VM& vm, Value v);
[[noreturn]] void raiseLimit(VM& vm, const char* message);
// A value as error messages quote it: strings and numbers by value, anything
// else by its type name.
std::string quoteValue(const Value& v);
void countStep(VM& vm);
// Large copies count as steps too, so that a step limit also bounds the work.
void chargeCopy(VM& vm, size_t elements);

const char* typeName(const Value& v);
bool truthy(const Value& v);
// A number as an integer: floats truncated toward zero; out of range and NaN
// give the lowest integer, as the scripts' original platform did.
int32_t toInt(const Value& v);
bool equals(const Value& a, const Value& b);
std::string keyText(const Value& k);
std::string toString(VM& vm, const Value& v);
std::string formatFloat(float f);

bool getMetamethod(VM& vm, const Value& obj, Metamethod m, Value& out);
// Lookup with delegates, default delegates and `_get`; false when missing.
bool tryGet(VM& vm, const Value& obj, const Value& key, Value& out);
Value get(VM& vm, const Value& obj, const Value& key);
bool rawGet(const Value& obj, const Value& key, Value& out);
// Assignment to an existing slot (or through `_set`); false when missing.
bool trySet(VM& vm, const Value& obj, const Value& key, const Value& val);
void set(VM& vm, const Value& obj, const Value& key, const Value& val);
void newSlot(VM& vm, const Value& obj, const Value& key, const Value& val, bool isStatic);
Value deleteSlot(VM& vm, const Value& obj, const Value& key);
// The `in` operator: the object's own slots and its delegates'.
bool hasKey(const Value& obj, const Value& key);

Value arith(VM& vm, BinOp op, const Value& a, const Value& b);
int compare(VM& vm, const Value& a, const Value& b);
Value negate(VM& vm, const Value& a);
Value cloneValue(VM& vm, const Value& v);
Value typeofValue(VM& vm, const Value& v);
bool instanceOf(VM& vm, const Value& a, const Value& b);

void push(VM& vm, Value v);
// Calls fn with the nargs values from stack[argBase] (the first is `this`);
// the values are popped.
Value call(VM& vm, const Value& fn, int argBase, int nargs);
Value callWith(VM& vm, const Value& fn, const Value& self, std::initializer_list<Value> args);
Value createInstance(VM& vm, const Value& cls, int argBase, int nargs);

// Frees the stack values from index n up.
void truncateStack(VM& vm, int n);

}  // namespace sq
