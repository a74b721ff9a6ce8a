#include "squirrel/SqBaseLib.h"

#include "squirrel/SqCompiler.h"
#include "squirrel/SqVM.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace sq {

namespace {

int nargs(VM& v) { return v.top - v.base; }  // `this` included
Value& arg(VM& v, int n) { return v.stack[size_t(v.base + n)]; }

SQInteger ret(VM& v, Value r) {
    push(v, std::move(r));
    return 1;
}

// Argument n (`this` is 0) as an integer.
int32_t intArg(VM& v, int n) {
    const Value& a = arg(v, n);
    if (!a.isNumber())
        raise(v, "parameter " + std::to_string(n) + " has an invalid type '" + typeName(a) + "' ; expected: 'integer|float'");
    return toInt(a);
}

// Like the C conversions the scripts were written against: leading blanks
// are skipped and the number ends at the first character that does not fit;
// only a string without a leading number fails. Only a '.' makes a float.
bool parseNumber(const std::string& s, Value& out) {
    const char* begin = s.c_str();
    char* end = nullptr;
    if (s.find('.') != std::string::npos) {
        float f = std::strtof(begin, &end);
        if (end == begin) return false;
        out = Value::real(f);
        return true;
    }
    long long n = std::strtoll(begin, &end, 10);
    if (end == begin) return false;
    out = Value::integer(int32_t(std::clamp<long long>(n, INT32_MIN, INT32_MAX)));
    return true;
}

// Start and end of a slice, negative values counting from the end.
void sliceRange(VM& v, int32_t len, int32_t& start, int32_t& end) {
    start = intArg(v, 1);
    end = nargs(v) > 2 ? intArg(v, 2) : len;
    if (start < 0) start += len;
    if (end < 0) end += len;
    if (start < 0 || end > len || start > end) raise(v, "wrong indexes");
}

void reg(VM& vm, const Value& table, const char* name, SQFUNCTION fn, int paramsCheck, int selfKind = -1) {
    NativeClosure* c = vm.heap.make<NativeClosure>(fn);
    Value cv(c);
    c->name = name;
    c->paramsCheck = paramsCheck;
    c->selfKind = selfKind;
    table.table()->map.set(makeString(vm, name), cv);
}

// ---- globals ----

SQInteger basePrint(HSQUIRRELVM v) {
    std::string s = toString(*v, arg(*v, 1));
    if (v->printfn) v->printfn(v, "%s", s.c_str());
    return 0;
}

SQInteger baseArray(HSQUIRRELVM v) {
    int32_t n = intArg(*v, 1);
    if (n < 0 || size_t(n) > kMaxArrayLength) raise(*v, "array size out of range");
    chargeCopy(*v, size_t(n) * 4);
    Array* a = v->heap.make<Array>();
    Value av(a);
    a->items.assign(size_t(n), nargs(*v) > 2 ? arg(*v, 2) : Value());
    return ret(*v, std::move(av));
}

SQInteger baseGetRootTable(HSQUIRRELVM v) { return ret(*v, v->root); }

SQInteger baseSetRootTable(HSQUIRRELVM v) {
    if (!arg(*v, 1).isTable()) raise(*v, "the root must be a table");
    Value old = v->root;
    v->root = arg(*v, 1);
    return ret(*v, std::move(old));
}

SQInteger baseGetConstTable(HSQUIRRELVM v) { return ret(*v, v->consts); }

SQInteger baseSetConstTable(HSQUIRRELVM v) {
    if (!arg(*v, 1).isTable()) raise(*v, "parameter 1 has an invalid type '" + std::string(typeName(arg(*v, 1))) + "' ; expected: 'table'");
    Value old = v->consts;
    v->consts = arg(*v, 1);
    return ret(*v, std::move(old));
}

SQInteger baseType(HSQUIRRELVM v) { return ret(*v, makeString(*v, typeName(arg(*v, 1)))); }

SQInteger baseAssert(HSQUIRRELVM v) {
    if (!truthy(arg(*v, 1))) raise(*v, "assertion failed");
    return 0;
}

SQInteger baseCompileString(HSQUIRRELVM v) {
    if (!arg(*v, 1).isString()) raise(*v, "compilestring expects a string");
    std::string name = nargs(*v) > 2 && arg(*v, 2).isString() ? arg(*v, 2).str()->s : "unnamedbuffer";
    std::string src = arg(*v, 1).str()->s;
    try {
        auto script = compileScript(*v, src, name);
        return ret(*v, Value(v->heap.make<Closure>(script->main, script)));
    } catch (const CompileError& e) {
        // The message alone; where it happened goes to the compiler error handler.
        if (v->compilerError) v->compilerError(v, e.message.c_str(), name.c_str(), e.line, e.col);
        raise(*v, e.message);
    }
}

SQInteger baseCollectGarbage(HSQUIRRELVM v) { return ret(*v, Value::integer(0)); }

SQInteger baseSetErrorHandler(HSQUIRRELVM v) {
    v->errorHandler = arg(*v, 1).isCallable() ? arg(*v, 1) : Value();
    return 0;
}

SQInteger baseNothing(HSQUIRRELVM) { return 0; }

SQInteger baseGetStackInfos(HSQUIRRELVM v) {
    int32_t level = intArg(*v, 1);
    Frame* f = v->frame;
    for (int n = 1; f && n < level; ++n) f = f->parent;
    if (!f || level < 1) return ret(*v, Value());
    Table* t = v->heap.make<Table>();
    Value tv(t);
    t->map.set(makeString(*v, "func"), makeString(*v, f->proto->name));
    t->map.set(makeString(*v, "src"), makeString(*v, f->proto->source));
    t->map.set(makeString(*v, "line"), Value::integer(f->line));
    return ret(*v, std::move(tv));
}

// ---- shared by several types ----

SQInteger anyToString(HSQUIRRELVM v) { return ret(*v, makeString(*v, toString(*v, arg(*v, 0)))); }

// ---- table ----

SQInteger tableLen(HSQUIRRELVM v) { return ret(*v, Value::integer(int32_t(arg(*v, 0).table()->map.live))); }

SQInteger tableRawGet(HSQUIRRELVM v) {
    Value out;
    if (!rawGet(arg(*v, 0), arg(*v, 1), out)) raise(*v, "the index doesn't exist");
    return ret(*v, std::move(out));
}

SQInteger tableRawSet(HSQUIRRELVM v) {
    if (arg(*v, 1).isNull()) raise(*v, "null cannot be used as index");
    arg(*v, 0).table()->map.set(arg(*v, 1), arg(*v, 2));
    return ret(*v, arg(*v, 0));
}

SQInteger tableRawDelete(HSQUIRRELVM v) {
    Value old;
    arg(*v, 0).table()->map.remove(arg(*v, 1), &old);
    return ret(*v, std::move(old));
}

SQInteger anyRawIn(HSQUIRRELVM v) {
    Value out;
    return ret(*v, Value::boolean(rawGet(arg(*v, 0), arg(*v, 1), out)));
}

SQInteger tableClear(HSQUIRRELVM v) {
    arg(*v, 0).table()->map.clear();
    return ret(*v, arg(*v, 0));
}

// ---- array ----

std::vector<Value>& items(HSQUIRRELVM v) { return arg(*v, 0).array()->items; }

void checkGrowth(VM& v, size_t size) {
    if (size > kMaxArrayLength) raise(v, "array too big");
}

SQInteger arrayLen(HSQUIRRELVM v) { return ret(*v, Value::integer(int32_t(items(v).size()))); }

SQInteger arrayAppend(HSQUIRRELVM v) {
    checkGrowth(*v, items(v).size() + 1);
    items(v).push_back(arg(*v, 1));
    return 0;
}

SQInteger arrayExtend(HSQUIRRELVM v) {
    if (!arg(*v, 1).isArray()) raise(*v, "extend expects an array");
    std::vector<Value> add = arg(*v, 1).array()->items;
    checkGrowth(*v, items(v).size() + add.size());
    chargeCopy(*v, add.size() * 4);
    items(v).insert(items(v).end(), add.begin(), add.end());
    return ret(*v, arg(*v, 0));
}

SQInteger arrayPop(HSQUIRRELVM v) {
    if (items(v).empty()) raise(*v, "empty array");
    Value last = std::move(items(v).back());
    items(v).pop_back();
    return ret(*v, std::move(last));
}

SQInteger arrayTop(HSQUIRRELVM v) {
    if (items(v).empty()) raise(*v, "top() on a empty array");
    return ret(*v, items(v).back());
}

SQInteger arrayInsert(HSQUIRRELVM v) {
    int32_t idx = intArg(*v, 1);
    if (idx < 0 || size_t(idx) > items(v).size()) raise(*v, "index out of range");
    checkGrowth(*v, items(v).size() + 1);
    chargeCopy(*v, items(v).size());
    items(v).insert(items(v).begin() + idx, arg(*v, 2));
    return 0;
}

SQInteger arrayRemove(HSQUIRRELVM v) {
    int32_t idx = intArg(*v, 1);
    if (idx < 0 || size_t(idx) >= items(v).size()) raise(*v, "idx out of range");
    Value old = items(v)[size_t(idx)];
    items(v).erase(items(v).begin() + idx);
    return ret(*v, std::move(old));
}

SQInteger arrayResize(HSQUIRRELVM v) {
    int32_t n = intArg(*v, 1);
    if (n < 0) raise(*v, "negative size");
    checkGrowth(*v, size_t(n));
    chargeCopy(*v, size_t(n) * 4);
    items(v).resize(size_t(n), nargs(*v) > 2 ? arg(*v, 2) : Value());
    return 0;
}

int sortCompare(VM& v, const Value& cmp, const Value& a, const Value& b) {
    if (cmp.isNull()) return compare(v, a, b);
    Value r = callWith(v, cmp, v.root, {a, b});
    if (!r.isNumber()) raise(v, "numeric value expected as return value of the compare function");
    int32_t n = toInt(r);
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

// A merge sort: stays in bounds and terminates whatever the comparator says.
SQInteger arraySort(HSQUIRRELVM v) {
    Value cmp = nargs(*v) > 1 ? arg(*v, 1) : Value();
    if (!cmp.isNull() && !cmp.isCallable()) raise(*v, "sort expects a function");
    Value self = arg(*v, 0);
    std::vector<Value> a = self.array()->items;
    chargeCopy(*v, a.size() * 16);
    std::vector<Value> tmp(a.size());
    for (size_t width = 1; width < a.size(); width *= 2) {
        for (size_t lo = 0; lo < a.size(); lo += 2 * width) {
            size_t mid = std::min(lo + width, a.size()), hi = std::min(lo + 2 * width, a.size());
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) tmp[k++] = sortCompare(*v, cmp, a[j], a[i]) < 0 ? a[j++] : a[i++];
            while (i < mid) tmp[k++] = a[i++];
            while (j < hi) tmp[k++] = a[j++];
        }
        a.swap(tmp);
    }
    self.array()->items = std::move(a);
    return 0;
}

SQInteger arrayReverse(HSQUIRRELVM v) {
    std::reverse(items(v).begin(), items(v).end());
    return 0;
}

SQInteger arraySlice(HSQUIRRELVM v) {
    int32_t start, end;
    sliceRange(*v, int32_t(items(v).size()), start, end);
    chargeCopy(*v, size_t(end - start) * 4);
    Array* a = v->heap.make<Array>();
    Value av(a);
    a->items.assign(items(v).begin() + start, items(v).begin() + end);
    return ret(*v, std::move(av));
}

SQInteger arrayClear(HSQUIRRELVM v) {
    std::vector<Value> old = std::move(items(v));
    items(v).clear();
    return 0;
}

// ---- string ----

const std::string& text(HSQUIRRELVM v) { return arg(*v, 0).str()->s; }

SQInteger stringLen(HSQUIRRELVM v) { return ret(*v, Value::integer(int32_t(text(v).size()))); }

SQInteger stringToInteger(HSQUIRRELVM v) {
    Value n;
    if (!parseNumber(text(v), n)) raise(*v, "cannot convert the string");
    if (n.type == Type::Float) n = Value::integer(toInt(n));
    return ret(*v, std::move(n));
}

SQInteger stringToFloat(HSQUIRRELVM v) {
    Value n;
    if (!parseNumber(text(v), n)) raise(*v, "cannot convert the string");
    return ret(*v, Value::real(n.toFloat()));
}

SQInteger stringSlice(HSQUIRRELVM v) {
    int32_t start, end;
    sliceRange(*v, int32_t(text(v).size()), start, end);
    return ret(*v, makeString(*v, std::string_view(text(v)).substr(size_t(start), size_t(end - start))));
}

SQInteger stringFind(HSQUIRRELVM v) {
    if (!arg(*v, 1).isString()) raise(*v, "find expects a string");
    int32_t start = nargs(*v) > 2 ? intArg(*v, 2) : 0;
    if (start < 0 || size_t(start) > text(v).size()) return ret(*v, Value());
    size_t at = text(v).find(arg(*v, 1).str()->s, size_t(start));
    return ret(*v, at == std::string::npos ? Value() : Value::integer(int32_t(at)));
}

SQInteger stringCase(HSQUIRRELVM v, bool upper) {
    std::string s = text(v);
    for (char& c : s) {
        if (upper && c >= 'a' && c <= 'z') c = char(c - 32);
        if (!upper && c >= 'A' && c <= 'Z') c = char(c + 32);
    }
    return ret(*v, makeString(*v, s));
}

SQInteger stringToLower(HSQUIRRELVM v) { return stringCase(v, false); }
SQInteger stringToUpper(HSQUIRRELVM v) { return stringCase(v, true); }

// ---- integer, float, bool ----

SQInteger numberToInteger(HSQUIRRELVM v) {
    const Value& n = arg(*v, 0);
    if (n.type == Type::Bool) return ret(*v, Value::integer(n.b ? 1 : 0));
    if (n.type == Type::Integer) return ret(*v, n);
    return ret(*v, Value::integer(toInt(n)));
}

SQInteger numberToFloat(HSQUIRRELVM v) {
    const Value& n = arg(*v, 0);
    if (n.type == Type::Bool) return ret(*v, Value::real(n.b ? 1.0f : 0.0f));
    return ret(*v, Value::real(n.toFloat()));
}

SQInteger numberToChar(HSQUIRRELVM v) {
    const Value& n = arg(*v, 0);
    char c = char(toInt(n));
    return ret(*v, makeString(*v, std::string_view(&c, 1)));
}

// ---- functions ----

SQInteger closureCall(HSQUIRRELVM v) {
    Value fn = arg(*v, 0);
    int n = nargs(*v);
    int at = v->top;
    for (int k = 1; k < n; ++k) push(*v, arg(*v, k));
    return ret(*v, call(*v, fn, at, n - 1));
}

SQInteger closureACall(HSQUIRRELVM v) {
    Value fn = arg(*v, 0);
    if (!arg(*v, 1).isArray() || arg(*v, 1).array()->items.empty()) raise(*v, "acall expects an array with `this` first");
    std::vector<Value> list = arg(*v, 1).array()->items;
    int at = v->top;
    for (const Value& a : list) push(*v, a);
    return ret(*v, call(*v, fn, at, int(list.size())));
}

SQInteger closureBindEnv(HSQUIRRELVM v) {
    const Value& fn = arg(*v, 0);
    Value env = arg(*v, 1);
    if (fn.type == Type::Closure) {
        Closure* src = fn.closure();
        Closure* c = v->heap.make<Closure>(src->proto, src->script);
        Value cv(c);
        c->outers = src->outers;
        c->defaults = src->defaults;
        c->env.bind(env);
        return ret(*v, std::move(cv));
    }
    NativeClosure* src = fn.native();
    NativeClosure* c = v->heap.make<NativeClosure>(src->fn);
    Value cv(c);
    c->outers = src->outers;
    c->name = src->name;
    c->paramsCheck = src->paramsCheck;
    c->env.bind(env);
    return ret(*v, std::move(cv));
}

SQInteger closureGetInfos(HSQUIRRELVM v) {
    const Value& fn = arg(*v, 0);
    Table* t = v->heap.make<Table>();
    Value tv(t);
    bool native = fn.type == Type::NativeClosure;
    t->map.set(makeString(*v, "native"), Value::boolean(native));
    t->map.set(makeString(*v, "name"), makeString(*v, native ? fn.native()->name : fn.closure()->proto->name));
    if (!native) t->map.set(makeString(*v, "src"), makeString(*v, fn.closure()->proto->source));
    return ret(*v, std::move(tv));
}

// ---- classes and instances ----

SQInteger classInstance(HSQUIRRELVM v) {
    Class* k = arg(*v, 0).cls();
    k->locked = true;
    Instance* inst = v->heap.make<Instance>();
    Value iv(inst);
    inst->cls = arg(*v, 0);
    inst->fields = k->fields;
    return ret(*v, std::move(iv));
}

SQInteger classGetAttributes(HSQUIRRELVM v) {
    Class* k = arg(*v, 0).cls();
    const Value& member = arg(*v, 1);
    if (member.isNull()) return ret(*v, k->attributes);
    Value out;
    if (!rawGet(arg(*v, 0), member, out)) raise(*v, "invalid member '" + keyText(member) + "'");
    const Value* attrs = k->memberAttributes.find(member);
    return ret(*v, attrs ? *attrs : Value());
}

SQInteger classSetAttributes(HSQUIRRELVM v) {
    Class* k = arg(*v, 0).cls();
    const Value& member = arg(*v, 1);
    Value old;
    if (member.isNull()) {
        old = k->attributes;
        k->attributes = arg(*v, 2);
        return ret(*v, std::move(old));
    }
    Value out;
    if (!rawGet(arg(*v, 0), member, out)) raise(*v, "invalid member '" + keyText(member) + "'");
    if (const Value* attrs = k->memberAttributes.find(member)) old = *attrs;
    k->memberAttributes.set(member, arg(*v, 2));
    return ret(*v, std::move(old));
}

SQInteger instanceGetClass(HSQUIRRELVM v) { return ret(*v, arg(*v, 0).instance()->cls); }

}  // namespace

void registerBaseLib(VM& vm) {
    const Value& root = vm.root;
    reg(vm, root, "print", basePrint, 2);
    reg(vm, root, "array", baseArray, -2);
    reg(vm, root, "getroottable", baseGetRootTable, 1);
    reg(vm, root, "setroottable", baseSetRootTable, 2);
    reg(vm, root, "getconsttable", baseGetConstTable, 1);
    reg(vm, root, "setconsttable", baseSetConstTable, 2);
    reg(vm, root, "type", baseType, 2);
    reg(vm, root, "assert", baseAssert, 2);
    reg(vm, root, "compilestring", baseCompileString, -2);
    reg(vm, root, "collectgarbage", baseCollectGarbage, 1);
    reg(vm, root, "seterrorhandler", baseSetErrorHandler, 2);
    reg(vm, root, "setdebughook", baseNothing, 2);
    reg(vm, root, "enabledebuginfo", baseNothing, 2);
    reg(vm, root, "getstackinfos", baseGetStackInfos, 2);
    root.table()->map.set(makeString(vm, "_version_"), makeString(vm, "Squirrel 2.2"));
    root.table()->map.set(makeString(vm, "_intsize_"), Value::integer(4));
    root.table()->map.set(makeString(vm, "_charsize_"), Value::integer(1));
    root.table()->map.set(makeString(vm, "_floatsize_"), Value::integer(4));

    const Value& t = vm.delegates[DD_TABLE];
    reg(vm, t, "len", tableLen, 1, DD_TABLE);
    reg(vm, t, "rawget", tableRawGet, 2, DD_TABLE);
    reg(vm, t, "rawset", tableRawSet, 3, DD_TABLE);
    reg(vm, t, "rawdelete", tableRawDelete, 2, DD_TABLE);
    reg(vm, t, "rawin", anyRawIn, 2, DD_TABLE);
    reg(vm, t, "clear", tableClear, 1, DD_TABLE);
    reg(vm, t, "tostring", anyToString, 1, DD_TABLE);

    const Value& a = vm.delegates[DD_ARRAY];
    reg(vm, a, "len", arrayLen, 1, DD_ARRAY);
    reg(vm, a, "append", arrayAppend, 2, DD_ARRAY);
    reg(vm, a, "push", arrayAppend, 2, DD_ARRAY);
    reg(vm, a, "extend", arrayExtend, 2, DD_ARRAY);
    reg(vm, a, "pop", arrayPop, 1, DD_ARRAY);
    reg(vm, a, "top", arrayTop, 1, DD_ARRAY);
    reg(vm, a, "insert", arrayInsert, 3, DD_ARRAY);
    reg(vm, a, "remove", arrayRemove, 2, DD_ARRAY);
    reg(vm, a, "resize", arrayResize, -2, DD_ARRAY);
    reg(vm, a, "sort", arraySort, -1, DD_ARRAY);
    reg(vm, a, "reverse", arrayReverse, 1, DD_ARRAY);
    reg(vm, a, "slice", arraySlice, -2, DD_ARRAY);
    reg(vm, a, "clear", arrayClear, 1, DD_ARRAY);
    reg(vm, a, "tostring", anyToString, 1, DD_ARRAY);

    const Value& s = vm.delegates[DD_STRING];
    reg(vm, s, "len", stringLen, 1, DD_STRING);
    reg(vm, s, "tointeger", stringToInteger, 1, DD_STRING);
    reg(vm, s, "tofloat", stringToFloat, 1, DD_STRING);
    reg(vm, s, "tostring", anyToString, 1, DD_STRING);
    reg(vm, s, "slice", stringSlice, -2, DD_STRING);
    reg(vm, s, "find", stringFind, -2, DD_STRING);
    reg(vm, s, "tolower", stringToLower, 1, DD_STRING);
    reg(vm, s, "toupper", stringToUpper, 1, DD_STRING);

    const Value& n = vm.delegates[DD_NUMBER];
    reg(vm, n, "tointeger", numberToInteger, 1, DD_NUMBER);
    reg(vm, n, "tofloat", numberToFloat, 1, DD_NUMBER);
    reg(vm, n, "tostring", anyToString, 1, DD_NUMBER);
    reg(vm, n, "tochar", numberToChar, 1, DD_NUMBER);

    const Value& c = vm.delegates[DD_CLOSURE];
    reg(vm, c, "call", closureCall, -2, DD_CLOSURE);
    reg(vm, c, "pcall", closureCall, -2, DD_CLOSURE);
    reg(vm, c, "acall", closureACall, 2, DD_CLOSURE);
    reg(vm, c, "pacall", closureACall, 2, DD_CLOSURE);
    reg(vm, c, "bindenv", closureBindEnv, 2, DD_CLOSURE);
    reg(vm, c, "getinfos", closureGetInfos, 1, DD_CLOSURE);
    reg(vm, c, "tostring", anyToString, 1, DD_CLOSURE);

    const Value& k = vm.delegates[DD_CLASS];
    reg(vm, k, "instance", classInstance, 1, DD_CLASS);
    reg(vm, k, "getattributes", classGetAttributes, 2, DD_CLASS);
    reg(vm, k, "setattributes", classSetAttributes, 3, DD_CLASS);
    reg(vm, k, "rawin", anyRawIn, 2, DD_CLASS);
    reg(vm, k, "tostring", anyToString, 1, DD_CLASS);

    const Value& i = vm.delegates[DD_INSTANCE];
    reg(vm, i, "getclass", instanceGetClass, 1, DD_INSTANCE);
    reg(vm, i, "rawin", anyRawIn, 2, DD_INSTANCE);
    reg(vm, i, "tostring", anyToString, 1, DD_INSTANCE);
}

}  // namespace sq
