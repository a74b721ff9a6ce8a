#include "squirrel/SqVM.h"

#include <pthread.h>
#include <sys/mman.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <exception>
#include <new>

namespace sq {

namespace {

const char* const kMetamethodNames[MM_COUNT] = {
    "_add", "_sub", "_mul", "_div", "_modulo", "_unm", "_set", "_get", "_newslot", "_delslot", "_typeof",
    "_cmp", "_call", "_cloned", "_nexti", "_tostring", "_inherited", "_newmember",
};

const char* opSymbol(BinOp op) {
    switch (op) {
    case BinOp::Add: return "+";
    case BinOp::Sub: return "-";
    case BinOp::Mul: return "*";
    case BinOp::Div: return "/";
    case BinOp::Mod: return "%";
    default: return "?";
    }
}

// Raw lookup through a table's chain of delegates (not the default one).
bool chainGet(const Value& start, const Value& key, Value& out) {
    int guard = 0;
    for (Value d = start; d.isTable() && guard < 1000; d = d.table()->delegate, ++guard) {
        if (const Value* v = d.table()->map.find(key)) {
            out = *v;
            return true;
        }
    }
    return false;
}

// The slot a table's chain (itself, then its delegates) holds for the key.
Value* chainSlot(const Value& start, const Value& key) {
    int guard = 0;
    for (Value d = start; d.isTable() && guard < 1000; d = d.table()->delegate, ++guard)
        if (Value* v = d.table()->map.find(key)) return v;
    return nullptr;
}

}  // namespace

// Anonymous pages read as zeros, and a zero Value is null: the stack needs
// no construction, and only the part that is used takes memory.
static void* reserve(size_t bytes) {
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return p;
}

VM::VM(int stackSize) {
    cap = (stackSize < 1024 ? 1024 : stackSize) + kStackSlots;
    stack = static_cast<Value*>(reserve(size_t(cap) * sizeof(Value)));
    root = Value(heap.make<Table>());
    consts = Value(heap.make<Table>());
    for (int m = 0; m < MM_COUNT; ++m) mm[m] = makeString(*this, kMetamethodNames[m]);
    constructorName = makeString(*this, "constructor");
    for (auto& d : delegates) d = Value(heap.make<Table>());
}

VM::~VM() {
    heap.closing = true;
    cache.clear();
    for (int n = 0; n < top; ++n) stack[size_t(n)] = Value();
    root = Value();
    consts = Value();
    lastError = Value();
    errorHandler = Value();
    for (auto& d : delegates) d = Value();
    for (auto& m : mm) m = Value();
    constructorName = Value();
    heap.destroyAll();
    munmap(stack, size_t(cap) * sizeof(Value));
}

Value makeString(VM& vm, std::string_view s) {
    if (s.size() > kMaxStringLength) raise(vm, "string too long");
    chargeCopy(vm, s.size());
    return Value(vm.heap.make<String>(s));
}

static void recordTrace(VM& vm) {
    vm.errorTrace.clear();
    for (Frame* f = vm.frame; f && vm.errorTrace.size() < 64; f = f->parent) {
        std::string name = f->proto->name.empty() ? "unknown" : f->proto->name;
        vm.errorTrace.push_back("*FUNCTION [" + name + "()] " + f->proto->source + " line [" +
                                std::to_string(f->line) + "]");
    }
}

void raiseValue(VM& vm, Value v) {
    recordTrace(vm);
    throw ScriptError{std::move(v)};
}

void raiseLimit(VM& vm, const char* message) {
    recordTrace(vm);
    throw ScriptError{Value(vm.heap.make<String>(message)), true};
}

void raise(VM& vm, const std::string& message) {
    Value v;
    if (message.size() <= kMaxStringLength) v = Value(vm.heap.make<String>(message));
    raiseValue(vm, std::move(v));
}

void countStep(VM& vm) {
    if (vm.stepLimit && ++vm.steps > vm.stepLimit) raiseLimit(vm, "step limit reached");
}

void chargeCopy(VM& vm, size_t elements) {
    if (!vm.stepLimit) return;
    vm.steps += elements / 64;
    if (vm.steps > vm.stepLimit) raiseLimit(vm, "step limit reached");
}

const char* typeName(const Value& v) {
    switch (v.type) {
    case Type::Null: return "null";
    case Type::Integer: return "integer";
    case Type::Float: return "float";
    case Type::Bool: return "bool";
    case Type::String: return "string";
    case Type::Table: return "table";
    case Type::Array: return "array";
    case Type::Closure:
    case Type::NativeClosure: return "function";
    case Type::UserData: return "userdata";
    case Type::UserPointer: return "userpointer";
    case Type::Class: return "class";
    case Type::Instance: return "instance";
    }
    return "?";
}

int32_t toInt(const Value& v) {
    if (v.type == Type::Integer) return v.i;
    if (v.type == Type::Bool) return v.b ? 1 : 0;
    if (v.type != Type::Float) return 0;
    float f = v.f;
    if (!(f > -2147483648.0f && f < 2147483648.0f)) return INT32_MIN;
    return int32_t(f);
}

bool truthy(const Value& v) {
    switch (v.type) {
    case Type::Null: return false;
    case Type::Integer: return v.i != 0;
    case Type::Float: return v.f != 0.0f;
    case Type::Bool: return v.b;
    default: return true;
    }
}

bool equals(const Value& a, const Value& b) {
    if (a.type == Type::Integer && b.type == Type::Integer) return a.i == b.i;
    if (a.isNumber() && b.isNumber()) return a.toFloat() == b.toFloat();
    if (a.type != b.type) return false;
    switch (a.type) {
    case Type::Null: return true;
    case Type::Bool: return a.b == b.b;
    case Type::String: return a.o == b.o || a.str()->s == b.str()->s;
    case Type::UserPointer: return a.p == b.p;
    default: return a.o == b.o;
    }
}

std::string formatFloat(float f) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", double(f));
    return buf;
}

std::string keyText(const Value& k) {
    switch (k.type) {
    case Type::String: return k.str()->s;
    case Type::Integer: return std::to_string(k.i);
    case Type::Float: return formatFloat(k.f);
    case Type::Bool: return k.b ? "true" : "false";
    case Type::Null: return "null";
    default: return std::string("(") + typeName(k) + ")";
    }
}

std::string quoteValue(const Value& v) {
    char buf[64];
    switch (v.type) {
    case Type::String: return v.str()->s.substr(0, 50);
    case Type::Integer: return std::to_string(v.i);
    case Type::Float: std::snprintf(buf, sizeof buf, "%.14g", double(v.f)); return buf;
    default: return typeName(v);
    }
}

std::string toString(VM& vm, const Value& v) {
    char buf[64];
    switch (v.type) {
    case Type::Null: return "(null : 0x00000000)";  // as the 32-bit original printed it
    case Type::Integer: return std::to_string(v.i);
    case Type::Float: return formatFloat(v.f);
    case Type::Bool: return v.b ? "true" : "false";
    case Type::String: return v.str()->s;
    case Type::Table:
    case Type::Instance:
    case Type::UserData: {
        Value mm;
        if (getMetamethod(vm, v, MM_TOSTRING, mm)) {
            Value r = callWith(vm, mm, v, {});
            if (r.isString()) return r.str()->s;
        }
        break;
    }
    default: break;
    }
    std::snprintf(buf, sizeof buf, "(%s : %p)", typeName(v), v.p);
    return buf;
}

bool getMetamethod(VM& vm, const Value& obj, Metamethod m, Value& out) {
    switch (obj.type) {
    case Type::Table: return chainGet(obj.table()->delegate, vm.mm[m], out);
    case Type::UserData: return chainGet(obj.userdata()->delegate, vm.mm[m], out);
    case Type::Instance:
        if (const Value* v = obj.instance()->klass()->methods.find(vm.mm[m])) {
            out = *v;
            return true;
        }
        return false;
    default: return false;
    }
}

bool rawGet(const Value& obj, const Value& key, Value& out) {
    switch (obj.type) {
    case Type::Table:
        if (const Value* v = obj.table()->map.find(key)) {
            out = *v;
            return true;
        }
        return false;
    case Type::Array:
        if (key.isNumber()) {
            int32_t n = toInt(key);
            auto& items = obj.array()->items;
            if (n >= 0 && size_t(n) < items.size()) {
                out = items[size_t(n)];
                return true;
            }
        }
        return false;
    case Type::String:
        if (key.isNumber()) {
            int32_t n = toInt(key);
            auto& s = obj.str()->s;
            if (n >= 0 && size_t(n) < s.size()) {
                out = Value::integer(static_cast<signed char>(s[size_t(n)]));
                return true;
            }
        }
        return false;
    case Type::Instance: {
        Instance* inst = obj.instance();
        if (const Value* v = inst->fields.find(key)) {
            out = *v;
            return true;
        }
        if (const Value* v = inst->klass()->methods.find(key)) {
            out = *v;
            return true;
        }
        return false;
    }
    case Type::Class: {
        Class* k = obj.cls();
        if (const Value* v = k->methods.find(key)) {
            out = *v;
            return true;
        }
        if (const Value* v = k->fields.find(key)) {
            out = *v;
            return true;
        }
        return false;
    }
    default: return false;
    }
}

static const Value* defaultDelegate(VM& vm, const Value& obj) {
    switch (obj.type) {
    case Type::Table: return &vm.delegates[DD_TABLE];
    case Type::Array: return &vm.delegates[DD_ARRAY];
    case Type::String: return &vm.delegates[DD_STRING];
    case Type::Integer:
    case Type::Float:
    case Type::Bool: return &vm.delegates[DD_NUMBER];
    case Type::Closure:
    case Type::NativeClosure: return &vm.delegates[DD_CLOSURE];
    case Type::Class: return &vm.delegates[DD_CLASS];
    case Type::Instance: return &vm.delegates[DD_INSTANCE];
    default: return nullptr;
    }
}

// Calls _get; any error but a limit counts as a missing slot.
static bool metaGet(VM& vm, const Value& obj, const Value& key, Value& out) {
    Value mm;
    if (!getMetamethod(vm, obj, MM_GET, mm)) return false;
    try {
        out = callWith(vm, mm, obj, {key});
    } catch (ScriptError& e) {
        if (e.limit) throw;
        return false;
    }
    return true;
}

bool tryGet(VM& vm, const Value& obj, const Value& key, Value& out) {
    if (rawGet(obj, key, out)) return true;
    if (obj.isTable() && chainGet(obj.table()->delegate, key, out)) return true;
    if (obj.type == Type::UserData && chainGet(obj.userdata()->delegate, key, out)) return true;
    // An instance's _get comes before the built-in methods and may hide them.
    if (obj.isInstance() && metaGet(vm, obj, key, out)) return true;
    if (const Value* d = defaultDelegate(vm, obj)) {
        if (const Value* v = d->table()->map.find(key)) {
            out = *v;
            return true;
        }
    }
    return !obj.isInstance() && metaGet(vm, obj, key, out);
}

[[noreturn]] static void raiseMissing(VM& vm, const Value& key) {
    raise(vm, "the index '" + quoteValue(key) + "' does not exist");
}

Value get(VM& vm, const Value& obj, const Value& key) {
    Value out;
    if (tryGet(vm, obj, key, out)) return out;
    if (obj.isNumber() || obj.type == Type::Bool)
        raise(vm, std::string("indexing ") + typeName(obj) + " with " + typeName(key));
    raiseMissing(vm, key);
}

bool trySet(VM& vm, const Value& obj, const Value& key, const Value& val) {
    switch (obj.type) {
    case Type::Table:
        // A slot the table lacks is set in the delegate that has it.
        if (Value* slot = chainSlot(obj, key)) {
            *slot = val;
            return true;
        }
        break;
    case Type::Array:
        if (key.isNumber()) {
            int32_t n = toInt(key);
            auto& items = obj.array()->items;
            if (n < 0 || size_t(n) >= items.size()) raiseMissing(vm, key);
            items[size_t(n)] = val;
            return true;
        }
        break;
    case Type::Instance:
        if (Value* slot = obj.instance()->fields.find(key)) {
            *slot = val;
            return true;
        }
        break;
    case Type::Class: return false;  // members are read-only through the class
    case Type::UserData: break;
    case Type::String: raiseMissing(vm, key);
    default: raise(vm, std::string("trying to set '") + typeName(obj) + "'");
    }
    Value mm;
    if (getMetamethod(vm, obj, MM_SET, mm)) {
        callWith(vm, mm, obj, {key, val});
        return true;
    }
    return false;
}

void set(VM& vm, const Value& obj, const Value& key, const Value& val) {
    if (!trySet(vm, obj, key, val)) raiseMissing(vm, key);
}

static void addClassMember(Class* k, const Value& key, const Value& val, bool isStatic) {
    if (isStatic || val.isCallable()) {
        k->fields.remove(key, nullptr);
        k->methods.set(key, val);
    } else {
        k->methods.remove(key, nullptr);
        k->fields.set(key, val);
    }
}

void newSlot(VM& vm, const Value& obj, const Value& key, const Value& val, bool isStatic) {
    if (key.isNull()) raise(vm, "null cannot be used as index");
    switch (obj.type) {
    case Type::Table: {
        Table* t = obj.table();
        if (!t->map.find(key)) {
            Value mm;
            if (getMetamethod(vm, obj, MM_NEWSLOT, mm)) {
                callWith(vm, mm, obj, {key, val});
                return;
            }
        }
        t->map.set(key, val);
        return;
    }
    case Type::Class: {
        Class* k = obj.cls();
        if (k->locked) raise(vm, "trying to modify a class that has already been instantiated");
        addClassMember(k, key, val, isStatic);
        return;
    }
    case Type::Instance: {
        Value mm;
        if (!getMetamethod(vm, obj, MM_NEWSLOT, mm)) raise(vm, "class instances do not support the new slot operator");
        callWith(vm, mm, obj, {key, val});
        return;
    }
    default: raise(vm, std::string("trying to create a slot in a ") + typeName(obj));
    }
}

Value deleteSlot(VM& vm, const Value& obj, const Value& key) {
    Value mm;
    if (getMetamethod(vm, obj, MM_DELSLOT, mm)) return callWith(vm, mm, obj, {key});
    if (!obj.isTable()) raise(vm, std::string("attempt to delete a slot from a ") + typeName(obj));
    Value old;
    if (!obj.table()->map.remove(key, &old)) raiseMissing(vm, key);
    return old;
}

bool hasKey(const Value& obj, const Value& key) {
    Value out;
    if (rawGet(obj, key, out)) return true;
    if (obj.isTable()) return chainGet(obj.table()->delegate, key, out);
    if (obj.type == Type::UserData) return chainGet(obj.userdata()->delegate, key, out);
    return false;
}

Value arith(VM& vm, BinOp op, const Value& a, const Value& b) {
    if (a.type == Type::Integer && b.type == Type::Integer) {
        uint32_t x = uint32_t(a.i), y = uint32_t(b.i);
        switch (op) {
        case BinOp::Add: return Value::integer(int32_t(x + y));
        case BinOp::Sub: return Value::integer(int32_t(x - y));
        case BinOp::Mul: return Value::integer(int32_t(x * y));
        case BinOp::Div:
            if (b.i == 0) raise(vm, "division by zero");
            if (a.i == INT32_MIN && b.i == -1) return Value::integer(INT32_MIN);
            return Value::integer(a.i / b.i);
        case BinOp::Mod:
            if (b.i == 0) raise(vm, "modulo by zero");
            if (b.i == -1) return Value::integer(0);
            return Value::integer(a.i % b.i);
        case BinOp::Shl: return Value::integer(int32_t(x << (y & 31)));
        case BinOp::Shr: return Value::integer(a.i >> (y & 31));
        case BinOp::UShr: return Value::integer(int32_t(x >> (y & 31)));
        case BinOp::BitAnd: return Value::integer(int32_t(x & y));
        case BinOp::BitOr: return Value::integer(int32_t(x | y));
        case BinOp::BitXor: return Value::integer(int32_t(x ^ y));
        default: break;
        }
    }
    bool bitwise = op == BinOp::Shl || op == BinOp::Shr || op == BinOp::UShr || op == BinOp::BitAnd ||
                   op == BinOp::BitOr || op == BinOp::BitXor;
    if (bitwise) raise(vm, std::string("bitwise op between '") + typeName(a) + "' and '" + typeName(b) + "'");
    if (a.isNumber() && b.isNumber()) {
        float x = a.toFloat(), y = b.toFloat();
        switch (op) {
        case BinOp::Add: return Value::real(x + y);
        case BinOp::Sub: return Value::real(x - y);
        case BinOp::Mul: return Value::real(x * y);
        case BinOp::Div: return Value::real(x / y);
        case BinOp::Mod: return Value::real(std::fmod(x, y));
        default: break;
        }
    }
    if (op == BinOp::Add && (a.isString() || b.isString())) {
        std::string s = toString(vm, a);
        s += toString(vm, b);
        return makeString(vm, s);
    }
    Metamethod m = op == BinOp::Add   ? MM_ADD
                   : op == BinOp::Sub ? MM_SUB
                   : op == BinOp::Mul ? MM_MUL
                   : op == BinOp::Div ? MM_DIV
                                      : MM_MODULO;
    Value mm;
    if (getMetamethod(vm, a, m, mm)) return callWith(vm, mm, a, {b});
    raise(vm, std::string("arith op ") + opSymbol(op) + " on between '" + typeName(a) + "' and '" + typeName(b) +
                  "'");
}

Value negate(VM& vm, const Value& a) {
    if (a.type == Type::Integer) return Value::integer(int32_t(0u - uint32_t(a.i)));
    if (a.type == Type::Float) return Value::real(-a.f);
    Value mm;
    if (getMetamethod(vm, a, MM_UNM, mm)) return callWith(vm, mm, a, {});
    raise(vm, std::string("attempt to negate a ") + typeName(a));
}

int compare(VM& vm, const Value& a, const Value& b) {
    if (a.type == Type::Integer && b.type == Type::Integer) return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
    if (a.isNumber() && b.isNumber()) {
        float x = a.toFloat(), y = b.toFloat();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isString() && b.isString()) {
        int c = a.str()->s.compare(b.str()->s);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    if (a.type != b.type) raise(vm, "comparsion between '" + quoteValue(a) + "' and '" + quoteValue(b) + "'");
    Value mm;
    if (getMetamethod(vm, a, MM_CMP, mm)) {
        Value r = callWith(vm, mm, a, {b});
        if (!r.isNumber()) raise(vm, "_cmp must return an integer");
        int32_t n = toInt(r);
        return n < 0 ? -1 : (n > 0 ? 1 : 0);
    }
    if (a.type == Type::Bool) return int(a.b) - int(b.b);
    return a.o == b.o ? 0 : (a.o < b.o ? -1 : 1);
}

Value cloneValue(VM& vm, const Value& v) {
    switch (v.type) {
    case Type::Table: {
        Table* t = vm.heap.make<Table>();
        Value nv(t);
        chargeCopy(vm, v.table()->map.nodes.size() * 4);
        t->map = v.table()->map;
        t->delegate = v.table()->delegate;
        Value mm;
        if (getMetamethod(vm, nv, MM_CLONED, mm)) callWith(vm, mm, nv, {v});
        return nv;
    }
    case Type::Array: {
        Array* a = vm.heap.make<Array>();
        Value nv(a);
        chargeCopy(vm, v.array()->items.size() * 4);
        a->items = v.array()->items;
        return nv;
    }
    case Type::Instance: {
        Instance* inst = vm.heap.make<Instance>();
        Value nv(inst);
        inst->cls = v.instance()->cls;
        chargeCopy(vm, v.instance()->fields.nodes.size() * 4);
        inst->fields = v.instance()->fields;
        Value mm;
        if (getMetamethod(vm, nv, MM_CLONED, mm)) callWith(vm, mm, nv, {v});
        return nv;
    }
    default: raise(vm, std::string("cloning a ") + typeName(v));
    }
}

Value typeofValue(VM& vm, const Value& v) {
    Value mm;
    if (getMetamethod(vm, v, MM_TYPEOF, mm)) return callWith(vm, mm, v, {});
    return makeString(vm, typeName(v));
}

bool instanceOf(VM& vm, const Value& a, const Value& b) {
    if (!b.isClass() || !a.isInstance())
        raise(vm, std::string("cannot apply instanceof between a ") + typeName(a) + " and a " + typeName(b));
    int guard = 0;
    for (Value k = a.instance()->cls; k.isClass() && guard < 1000; k = k.cls()->base, ++guard)
        if (k.o == b.o) return true;
    return false;
}

void push(VM& vm, Value v) {
    if (vm.top >= vm.cap - 64) raiseLimit(vm, "stack overflow");
    vm.stack[size_t(vm.top++)] = std::move(v);
}

void truncateStack(VM& vm, int n) {
    if (n < 0) n = 0;
    while (vm.top > n) vm.stack[size_t(--vm.top)] = Value();
}

namespace {

// Puts the machine back as it was before a call, however the call ends.
struct CallGuard {
    VM& vm;
    int argBase;
    int savedBase;
    Frame* savedFrame;
    CallGuard(VM& m, int ab) : vm(m), argBase(ab), savedBase(m.base), savedFrame(m.frame) { ++vm.depth; }
    ~CallGuard() {
        truncateStack(vm, argBase);
        vm.base = savedBase;
        vm.frame = savedFrame;
        --vm.depth;
    }
};

Value callClosure(VM& vm, const Value& fnIn, int argBase, int nargs) {
    Value fn = fnIn;
    Frame fr;
    fr.parent = vm.frame;
    // Each pass runs one function; a tail call starts the next pass in the
    // same frame and the same stack slots.
    for (;;) {
        Closure* c = fn.closure();
        const FuncProto* p = c->proto;
        int given = nargs - 1;
        int extra = 0;
        if (given < p->nparams) {
            int ndefaults = int(c->defaults.size());
            if (p->nparams - given > ndefaults) raise(vm, "wrong number of parameters");
            if (argBase + p->nparams + 1 >= vm.cap - 64) raiseLimit(vm, "stack overflow");
            for (int n = given; n < p->nparams; ++n)
                vm.stack[size_t(argBase + 1 + n)] = c->defaults[size_t(n - (p->nparams - ndefaults))];
        } else if (given > p->nparams) {
            if (!p->varargs) raise(vm, "wrong number of parameters");
            extra = given - p->nparams;
        }
        int need = argBase + p->nslots + extra;
        if (need >= vm.cap - 64) raiseLimit(vm, "stack overflow");
        for (int n = extra - 1; n >= 0; --n)
            vm.stack[size_t(argBase + p->nslots + n)] = std::move(vm.stack[size_t(argBase + 1 + p->nparams + n)]);
        vm.top = need;
        fr.locals = &vm.stack[size_t(argBase)];
        if (c->env.isSet()) fr.locals[0] = c->env.get();
        fr.proto = p;
        fr.closure = c;
        fr.varargs = extra ? &vm.stack[size_t(argBase + p->nslots)] : nullptr;
        fr.nvarargs = extra;
        fr.line = p->line;
        vm.frame = &fr;
        p->body->exec(vm, fr);
        if (fr.tailFn.isNull()) return std::move(fr.ret);
        fn = std::move(fr.tailFn);
        nargs = fr.tailArgs;
        for (int n = 0; n < nargs; ++n) vm.stack[size_t(argBase + n)] = std::move(vm.stack[size_t(fr.tailAt + n)]);
        truncateStack(vm, argBase + nargs);
        fr.ret = Value();
        countStep(vm);
    }
}

Value callNative(VM& vm, const Value& fn, int argBase, int nargs) {
    NativeClosure* n = fn.native();
    if ((n->paramsCheck > 0 && nargs != n->paramsCheck) || (n->paramsCheck < 0 && nargs < -n->paramsCheck))
        raise(vm, "wrong number of parameters");
    if (vm.top + int(n->outers.size()) >= vm.cap - 64) raiseLimit(vm, "stack overflow");
    for (const Value& o : n->outers) vm.stack[size_t(vm.top++)] = o;
    if (n->env.isSet()) vm.stack[size_t(argBase)] = n->env.get();
    if (n->selfKind >= 0 && defaultDelegate(vm, vm.stack[size_t(argBase)]) != &vm.delegates[n->selfKind])
        raise(vm, std::string("wrong type of 'this' for ") + n->name + ": " + typeName(vm.stack[size_t(argBase)]));
    vm.base = argBase;
    SQInteger r = n->fn(&vm);
    if (r < 0) raiseValue(vm, vm.lastError);
    Value result;
    if (r > 0 && vm.top > argBase) result = vm.stack[size_t(vm.top - 1)];
    return result;
}

Value callHere(VM& vm, const Value& fn, int argBase, int nargs) {
    switch (fn.type) {
    case Type::Closure: return callClosure(vm, fn, argBase, nargs);
    case Type::NativeClosure: return callNative(vm, fn, argBase, nargs);
    case Type::Class: return createInstance(vm, fn, argBase, nargs);
    case Type::Table:
    case Type::Instance:
    case Type::UserData: {
        Value mm;
        if (getMetamethod(vm, fn, MM_CALL, mm)) {
            // _call gets the caller's `this` as its first argument.
            int at = vm.top;
            push(vm, fn);
            for (int n = 0; n < nargs; ++n) push(vm, vm.stack[size_t(argBase + n)]);
            return call(vm, mm, at, nargs + 1);
        }
        break;
    }
    default: break;
    }
    raise(vm, std::string("attempt to call '") + typeName(fn) + "'");
}

// A call continued on a thread with a large stack while the calling thread
// waits: one thread runs the machine at any time.
struct DeepCall {
    VM* vm;
    const Value* fn;
    int argBase;
    int nargs;
    Value result;
    std::exception_ptr error;
};

void* deepEntry(void* arg) {
    auto* d = static_cast<DeepCall*>(arg);
    VM& vm = *d->vm;
    vm.nativeStackStart = static_cast<const char*>(__builtin_frame_address(0));
    try {
        d->result = callHere(vm, *d->fn, d->argBase, d->nargs);
    } catch (...) {
        d->error = std::current_exception();
    }
    return nullptr;
}

Value callOnDeepStack(VM& vm, const Value& fn, int argBase, int nargs) {
    DeepCall d{&vm, &fn, argBase, nargs, Value(), nullptr};
    const char* savedStart = vm.nativeStackStart;
    size_t savedLimit = vm.nativeStackLimit;
    vm.nativeStackLimit = kDeepStackSize - kDeepStackReserve;
    vm.onDeepStack = true;
    pthread_attr_t attr;
    pthread_t thread;
    bool started = pthread_attr_init(&attr) == 0;
    if (started) {
        started = pthread_attr_setstacksize(&attr, kDeepStackSize) == 0 && pthread_create(&thread, &attr, deepEntry, &d) == 0;
        pthread_attr_destroy(&attr);
    }
    if (started) pthread_join(thread, nullptr);
    vm.onDeepStack = false;
    vm.nativeStackStart = savedStart;
    vm.nativeStackLimit = savedLimit;
    if (!started) raiseLimit(vm, "stack overflow");
    if (d.error) std::rethrow_exception(d.error);
    return std::move(d.result);
}

}  // namespace

Value call(VM& vm, const Value& fnIn, int argBase, int nargs) {
    Value fn = fnIn;  // the callee stays alive even if the script drops it
    CallGuard guard(vm, argBase);
    if (vm.depth > kMaxCallDepth) raiseLimit(vm, "stack overflow");
    countStep(vm);
    const char* here = static_cast<const char*>(__builtin_frame_address(0));
    if (vm.nativeStackStart && vm.nativeStackStart > here && size_t(vm.nativeStackStart - here) > vm.nativeStackLimit) {
        if (vm.onDeepStack) raiseLimit(vm, "stack overflow");
        return callOnDeepStack(vm, fn, argBase, nargs);
    }
    return callHere(vm, fn, argBase, nargs);
}

Value callWith(VM& vm, const Value& fn, const Value& self, std::initializer_list<Value> args) {
    int at = vm.top;
    push(vm, self);
    for (const Value& a : args) push(vm, a);
    return call(vm, fn, at, int(args.size()) + 1);
}

Value createInstance(VM& vm, const Value& cls, int argBase, int nargs) {
    Class* k = cls.cls();
    k->locked = true;
    Instance* inst = vm.heap.make<Instance>();
    Value iv(inst);
    inst->cls = cls;
    chargeCopy(vm, k->fields.nodes.size() * 4);
    inst->fields = k->fields;
    if (const Value* ctor = k->methods.find(vm.constructorName)) {
        Value c = *ctor;
        vm.stack[size_t(argBase)] = iv;
        call(vm, c, argBase, nargs);
    }
    return iv;
}

}  // namespace sq
