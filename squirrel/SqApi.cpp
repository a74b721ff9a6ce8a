// The C interface over the machine. No function here lets a script error or a
// bad index escape: failures come back as SQ_ERROR with the last error set.
#include "squirrel/squirrel.h"

#include "squirrel/SqBaseLib.h"
#include "squirrel/SqCompiler.h"
#include "squirrel/SqVM.h"

#include <cstring>
#include <new>
#include <stdexcept>

using namespace sq;

namespace {

Value* slotAt(HSQUIRRELVM v, SQInteger idx) {
    int pos = idx > 0 ? v->base + idx - 1 : v->top + idx;
    if (idx == 0 || pos < v->base || pos >= v->top) return nullptr;
    return &v->stack[size_t(pos)];
}

const Value& valueAt(HSQUIRRELVM v, SQInteger idx) {
    static const Value null;
    const Value* p = slotAt(v, idx);
    return p ? *p : null;
}

void apiPush(HSQUIRRELVM v, Value val) {
    if (v->top >= v->cap) return;  // never past the end; the pushes are dropped
    v->stack[size_t(v->top++)] = std::move(val);
}

Value popValue(HSQUIRRELVM v) {
    if (v->top <= v->base) return Value();
    Value out = std::move(v->stack[size_t(--v->top)]);
    return out;
}

void setError(HSQUIRRELVM v, const char* msg) { v->lastError = Value(v->heap.make<String>(msg)); }

void callErrorHandler(HSQUIRRELVM v) {
    if (!v->errorHandler.isCallable()) return;
    Value handler = v->errorHandler;
    Value err = v->lastError;
    int top = v->top;
    try {
        callWith(*v, handler, v->root, {err});
    } catch (...) {
    }
    truncateStack(*v, top);
    v->lastError = err;
}

// Runs body; a script error or an allocation failure becomes SQ_ERROR.
template <class F>
SQRESULT guarded(HSQUIRRELVM v, F&& body) {
    bool outermost = v->nativeStackStart == nullptr;
    if (outermost) {
        v->nativeStackStart = static_cast<const char*>(__builtin_frame_address(0));
        v->nativeStackLimit = kMaxNativeStack;
    }
    SQRESULT r;
    try {
        r = body();
    } catch (ScriptError& e) {
        v->lastError = std::move(e.value);
        r = SQ_ERROR;
    } catch (const std::bad_alloc&) {
        setError(v, "out of memory");
        r = SQ_ERROR;
    } catch (const std::exception& e) {
        setError(v, e.what());
        r = SQ_ERROR;
    }
    if (outermost) v->nativeStackStart = nullptr;
    return r;
}

}  // namespace

HSQUIRRELVM sq_open(SQInteger initialstacksize) {
    VM* v = new VM(initialstacksize);
    registerBaseLib(*v);
    return v;
}

void sq_close(HSQUIRRELVM v) { delete v; }

void sq_setprintfunc(HSQUIRRELVM v, SQPRINTFUNCTION printfunc) { v->printfn = printfunc; }

SQPRINTFUNCTION sq_getprintfunc(HSQUIRRELVM v) { return v->printfn; }

void sq_setcompilererrorhandler(HSQUIRRELVM v, SQCOMPILERERROR f) { v->compilerError = f; }

void sq_seterrorhandler(HSQUIRRELVM v) {
    Value h = popValue(v);
    v->errorHandler = h.isCallable() ? h : Value();
}

void sq_setsteplimit(HSQUIRRELVM v, uint64_t steps) {
    v->stepLimit = steps;
    v->steps = 0;
}

SQRESULT sq_compilebuffer(HSQUIRRELVM v, const SQChar* s, SQInteger size, const SQChar* sourcename,
                          SQBool raiseerror) {
    std::string name = sourcename ? sourcename : "unnamedbuffer";
    if (!s || size < 0) size = 0;
    return guarded(v, [&]() -> SQRESULT {
        try {
            auto script = compileScript(*v, std::string_view(s ? s : "", size_t(size)), name);
            Closure* c = v->heap.make<Closure>(script->main, script);
            apiPush(v, Value(c));
            return SQ_OK;
        } catch (const CompileError& e) {
            reportCompileError(*v, e.message, name, e.line, e.col, raiseerror != 0);
            return SQ_ERROR;
        }
    });
}

SQInteger sq_gettop(HSQUIRRELVM v) { return v->top - v->base; }

void sq_settop(HSQUIRRELVM v, SQInteger newtop) {
    if (newtop < 0) newtop = 0;
    int want = v->base + newtop;
    if (want <= v->top) {
        truncateStack(*v, want);
        return;
    }
    while (v->top < want && v->top < v->cap) v->stack[size_t(v->top++)] = Value();
}

void sq_pop(HSQUIRRELVM v, SQInteger nelems) {
    if (nelems <= 0) return;
    int want = v->top - nelems;
    truncateStack(*v, want < v->base ? v->base : want);
}

void sq_poptop(HSQUIRRELVM v) { sq_pop(v, 1); }

void sq_push(HSQUIRRELVM v, SQInteger idx) { apiPush(v, valueAt(v, idx)); }

void sq_remove(HSQUIRRELVM v, SQInteger idx) {
    Value* p = slotAt(v, idx);
    if (!p) return;
    for (Value* q = p; q + 1 < v->stack + v->top; ++q) *q = std::move(*(q + 1));
    v->stack[size_t(--v->top)] = Value();
}

void sq_pushnull(HSQUIRRELVM v) { apiPush(v, Value()); }
void sq_pushinteger(HSQUIRRELVM v, SQInteger n) { apiPush(v, Value::integer(n)); }
void sq_pushfloat(HSQUIRRELVM v, SQFloat f) { apiPush(v, Value::real(f)); }
void sq_pushbool(HSQUIRRELVM v, SQBool b) { apiPush(v, Value::boolean(b != 0)); }
void sq_pushuserpointer(HSQUIRRELVM v, SQUserPointer p) { apiPush(v, Value::pointer(p)); }
void sq_pushroottable(HSQUIRRELVM v) { apiPush(v, v->root); }

void sq_pushstring(HSQUIRRELVM v, const SQChar* s, SQInteger len) {
    if (!s) {
        apiPush(v, Value());
        return;
    }
    size_t n = len < 0 ? std::strlen(s) : size_t(len);
    if (n > kMaxStringLength) n = kMaxStringLength;
    apiPush(v, Value(v->heap.make<String>(std::string_view(s, n))));
}

void sq_newtable(HSQUIRRELVM v) { apiPush(v, Value(v->heap.make<Table>())); }

void sq_newarray(HSQUIRRELVM v, SQInteger size) {
    Array* a = v->heap.make<Array>();
    Value av(a);
    if (size > 0) a->items.resize(size_t(size) > kMaxArrayLength ? kMaxArrayLength : size_t(size));
    apiPush(v, std::move(av));
}

SQUserPointer sq_newuserdata(HSQUIRRELVM v, SQUnsignedInteger size) {
    UserData* u = v->heap.make<UserData>(size);
    apiPush(v, Value(u));
    return u->mem.get();
}

void sq_newclosure(HSQUIRRELVM v, SQFUNCTION func, SQUnsignedInteger nfreevars) {
    NativeClosure* c = v->heap.make<NativeClosure>(func);
    Value cv(c);
    int avail = v->top - v->base;
    int n = int(nfreevars) > avail ? avail : int(nfreevars);
    for (int k = v->top - n; k < v->top; ++k) c->outers.push_back(v->stack[size_t(k)]);
    truncateStack(*v, v->top - n);
    apiPush(v, std::move(cv));
}

SQRESULT sq_setnativeclosurename(HSQUIRRELVM v, SQInteger idx, const SQChar* name) {
    const Value& c = valueAt(v, idx);
    if (c.type != Type::NativeClosure) return SQ_ERROR;
    c.native()->name = name ? name : "";
    return SQ_OK;
}

SQObjectType sq_gettype(HSQUIRRELVM v, SQInteger idx) {
    switch (valueAt(v, idx).type) {
    case Type::Null: return OT_NULL;
    case Type::Integer: return OT_INTEGER;
    case Type::Float: return OT_FLOAT;
    case Type::Bool: return OT_BOOL;
    case Type::String: return OT_STRING;
    case Type::Table: return OT_TABLE;
    case Type::Array: return OT_ARRAY;
    case Type::Closure: return OT_CLOSURE;
    case Type::NativeClosure: return OT_NATIVECLOSURE;
    case Type::UserData: return OT_USERDATA;
    case Type::UserPointer: return OT_USERPOINTER;
    case Type::Class: return OT_CLASS;
    case Type::Instance: return OT_INSTANCE;
    }
    return OT_NULL;
}

SQRESULT sq_getinteger(HSQUIRRELVM v, SQInteger idx, SQInteger* i) {
    const Value& val = valueAt(v, idx);
    if (val.type == Type::Integer) {
        *i = val.i;
        return SQ_OK;
    }
    if (val.type == Type::Float) {
        *i = toInt(val);
        return SQ_OK;
    }
    return SQ_ERROR;
}

SQRESULT sq_getfloat(HSQUIRRELVM v, SQInteger idx, SQFloat* f) {
    const Value& val = valueAt(v, idx);
    if (!val.isNumber()) return SQ_ERROR;
    *f = val.toFloat();
    return SQ_OK;
}

SQRESULT sq_getbool(HSQUIRRELVM v, SQInteger idx, SQBool* b) {
    const Value& val = valueAt(v, idx);
    if (val.type != Type::Bool) return SQ_ERROR;
    *b = val.b ? SQTrue : SQFalse;
    return SQ_OK;
}

void sq_tobool(HSQUIRRELVM v, SQInteger idx, SQBool* b) { *b = truthy(valueAt(v, idx)) ? SQTrue : SQFalse; }

SQRESULT sq_getstring(HSQUIRRELVM v, SQInteger idx, const SQChar** c) {
    const Value& val = valueAt(v, idx);
    if (!val.isString()) return SQ_ERROR;
    *c = val.str()->s.c_str();
    return SQ_OK;
}

SQRESULT sq_getuserpointer(HSQUIRRELVM v, SQInteger idx, SQUserPointer* p) {
    const Value& val = valueAt(v, idx);
    if (val.type != Type::UserPointer) return SQ_ERROR;
    *p = val.p;
    return SQ_OK;
}

SQRESULT sq_getuserdata(HSQUIRRELVM v, SQInteger idx, SQUserPointer* p, SQUserPointer* typetag) {
    const Value& val = valueAt(v, idx);
    if (val.type != Type::UserData) return SQ_ERROR;
    *p = val.userdata()->mem.get();
    if (typetag) *typetag = val.userdata()->typetag;
    return SQ_OK;
}

SQRESULT sq_settypetag(HSQUIRRELVM v, SQInteger idx, SQUserPointer typetag) {
    const Value& val = valueAt(v, idx);
    if (val.type != Type::UserData) return SQ_ERROR;
    val.userdata()->typetag = typetag;
    return SQ_OK;
}

void sq_setreleasehook(HSQUIRRELVM v, SQInteger idx, SQRELEASEHOOK hook) {
    const Value& val = valueAt(v, idx);
    if (val.type == Type::UserData) val.userdata()->hook = hook;
}

SQInteger sq_getsize(HSQUIRRELVM v, SQInteger idx) {
    const Value& val = valueAt(v, idx);
    switch (val.type) {
    case Type::String: return SQInteger(val.str()->s.size());
    case Type::Array: return SQInteger(val.array()->items.size());
    case Type::Table: return SQInteger(val.table()->map.live);
    case Type::UserData: return SQInteger(val.userdata()->size);
    default: return -1;
    }
}

SQRESULT sq_tostring(HSQUIRRELVM v, SQInteger idx) {
    Value val = valueAt(v, idx);
    return guarded(v, [&]() -> SQRESULT {
        Value s = makeString(*v, toString(*v, val));
        apiPush(v, std::move(s));
        return SQ_OK;
    });
}

SQRESULT sq_get(HSQUIRRELVM v, SQInteger idx) {
    Value obj = valueAt(v, idx);
    Value key = popValue(v);
    return guarded(v, [&]() -> SQRESULT {
        Value out;
        if (!tryGet(*v, obj, key, out)) {
            v->lastError = makeString(*v, "the index '" + keyText(key) + "' does not exist");
            return SQ_ERROR;
        }
        apiPush(v, std::move(out));
        return SQ_OK;
    });
}

SQRESULT sq_rawget(HSQUIRRELVM v, SQInteger idx) {
    Value obj = valueAt(v, idx);
    Value key = popValue(v);
    Value out;
    if (!rawGet(obj, key, out)) {
        setError(v, "the index does not exist");
        return SQ_ERROR;
    }
    apiPush(v, std::move(out));
    return SQ_OK;
}

SQRESULT sq_set(HSQUIRRELVM v, SQInteger idx) {
    Value obj = valueAt(v, idx);
    Value val = popValue(v);
    Value key = popValue(v);
    return guarded(v, [&]() -> SQRESULT {
        set(*v, obj, key, val);
        return SQ_OK;
    });
}

SQRESULT sq_newslot(HSQUIRRELVM v, SQInteger idx, SQBool bstatic) {
    Value obj = valueAt(v, idx);
    Value val = popValue(v);
    Value key = popValue(v);
    return guarded(v, [&]() -> SQRESULT {
        newSlot(*v, obj, key, val, bstatic != 0);
        return SQ_OK;
    });
}

SQRESULT sq_createslot(HSQUIRRELVM v, SQInteger idx) { return sq_newslot(v, idx, SQFalse); }

SQRESULT sq_arrayappend(HSQUIRRELVM v, SQInteger idx) {
    Value arr = valueAt(v, idx);
    Value val = popValue(v);
    if (!arr.isArray() || arr.array()->items.size() >= kMaxArrayLength) return SQ_ERROR;
    arr.array()->items.push_back(std::move(val));
    return SQ_OK;
}

SQRESULT sq_setdelegate(HSQUIRRELVM v, SQInteger idx) {
    Value obj = valueAt(v, idx);
    Value d = popValue(v);
    if (!d.isTable() && !d.isNull()) return SQ_ERROR;
    for (Value c = d; c.isTable(); c = c.table()->delegate)
        if (c.o == obj.o) return SQ_ERROR;
    if (obj.isTable()) obj.table()->delegate = d;
    else if (obj.type == Type::UserData) obj.userdata()->delegate = d;
    else return SQ_ERROR;
    return SQ_OK;
}

SQRESULT sq_call(HSQUIRRELVM v, SQInteger params, SQBool retval, SQBool raiseerror) {
    int fnPos = v->top - params - 1;
    if (params < 1 || fnPos < v->base) {
        setError(v, "wrong number of parameters");
        return SQ_ERROR;
    }
    Value fn = v->stack[size_t(fnPos)];
    SQRESULT r = guarded(v, [&]() -> SQRESULT {
        Value result = call(*v, fn, fnPos + 1, params);
        if (retval) apiPush(v, std::move(result));
        return SQ_OK;
    });
    if (SQ_FAILED(r)) {
        truncateStack(*v, fnPos + 1);
        if (raiseerror) callErrorHandler(v);
    }
    return r;
}

SQRESULT sq_throwerror(HSQUIRRELVM v, const SQChar* err) {
    setError(v, err ? err : "");
    return SQ_ERROR;
}

void sq_getlasterror(HSQUIRRELVM v) { apiPush(v, v->lastError); }

void sq_reseterror(HSQUIRRELVM v) { v->lastError = Value(); }
