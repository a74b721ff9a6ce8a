// Evaluation of the compiled tree.
#include "squirrel/SqAst.h"
#include "squirrel/SqVM.h"

namespace sq {

namespace {

inline Flow run(const Stmt& s, VM& vm, Frame& f) {
    f.line = s.line;
    countStep(vm);
    return s.exec(vm, f);
}

BinOp arithOf(AssignOp op) {
    switch (op) {
    case AssignOp::Add: return BinOp::Add;
    case AssignOp::Sub: return BinOp::Sub;
    case AssignOp::Mul: return BinOp::Mul;
    case AssignOp::Div: return BinOp::Div;
    default: return BinOp::Mod;
    }
}

Value lookupGlobal(VM& vm, Frame& f, const Value& name) {
    Value out;
    if (tryGet(vm, f.locals[0], name, out)) return out;
    if (const Value* v = vm.root.table()->map.find(name)) return *v;
    raise(vm, "the index '" + keyText(name) + "' does not exist");
}

// Where an assignment, increment or delete goes.
struct Place {
    enum Kind { Slot, Member } kind = Slot;
    Value* slot = nullptr;
    Value obj;
    Value key;
};

Place locate(VM& vm, Frame& f, const Expr& target) {
    Place p;
    switch (target.kind) {
    case ExprKind::Local: p.slot = &f.locals[static_cast<const LocalExpr&>(target).slot]; break;
    case ExprKind::Outer: p.slot = &f.closure->outers[size_t(static_cast<const OuterExpr&>(target).index)]; break;
    case ExprKind::Global:
        p.kind = Place::Member;
        p.obj = f.locals[0];
        p.key = static_cast<const GlobalExpr&>(target).name;
        break;
    case ExprKind::Root:
        p.kind = Place::Member;
        p.obj = vm.root;
        p.key = static_cast<const RootExpr&>(target).name;
        break;
    default: {
        const auto& ix = static_cast<const IndexExpr&>(target);
        p.kind = Place::Member;
        p.obj = ix.obj->eval(vm, f);
        p.key = ix.key->eval(vm, f);
        break;
    }
    }
    return p;
}

Value readPlace(VM& vm, Frame& f, const Place& p, const Expr& target) {
    if (p.kind == Place::Slot) return *p.slot;
    if (target.kind == ExprKind::Global) return lookupGlobal(vm, f, p.key);
    return get(vm, p.obj, p.key);
}

// A bare name that `this` lacks is assigned in the root table, where reading
// it would have found it.
void writePlace(VM& vm, const Place& p, const Expr& target, const Value& v) {
    if (p.kind == Place::Slot) {
        *p.slot = v;
        return;
    }
    if (target.kind != ExprKind::Global) {
        set(vm, p.obj, p.key, v);
        return;
    }
    if (trySet(vm, p.obj, p.key, v)) return;
    Value* slot = vm.root.table()->map.find(p.key);
    if (!slot) raise(vm, "the index '" + keyText(p.key) + "' does not exist");
    *slot = v;
}

}  // namespace

Value LocalExpr::eval(VM&, Frame& f) const { return f.locals[slot]; }

Value OuterExpr::eval(VM&, Frame& f) const { return f.closure->outers[size_t(index)]; }

Value GlobalExpr::eval(VM& vm, Frame& f) const { return lookupGlobal(vm, f, name); }

Value RootExpr::eval(VM& vm, Frame&) const { return get(vm, vm.root, name); }

Value ThisExpr::eval(VM&, Frame& f) const { return f.locals[0]; }

Value IndexExpr::eval(VM& vm, Frame& f) const {
    Value o = obj->eval(vm, f);
    Value k = key->eval(vm, f);
    f.line = line;
    return get(vm, o, k);
}

Value ParentExpr::eval(VM& vm, Frame& f) const {
    Value o = obj->eval(vm, f);
    if (o.isTable()) return o.table()->delegate;
    if (o.isClass()) return o.cls()->base;
    raise(vm, std::string("the ") + typeName(o) + " has no parent");
}

Value VargcExpr::eval(VM&, Frame& f) const { return Value::integer(f.nvarargs); }

Value VargvExpr::eval(VM& vm, Frame& f) const {
    Value i = index->eval(vm, f);
    if (!i.isNumber()) raise(vm, "indexing 'vargv' with " + std::string(typeName(i)));
    int n = toInt(i);
    if (n < 0 || n >= f.nvarargs) raise(vm, "vargv index out of range");
    return f.varargs[n];
}

int CallExpr::prepare(VM& vm, Frame& f, Value& fn) const {
    Value self;
    switch (callee->kind) {
    case ExprKind::Index: {
        const auto& ix = static_cast<const IndexExpr&>(*callee);
        Value obj = ix.obj->eval(vm, f);
        Value key = ix.key->eval(vm, f);
        f.line = line;
        fn = get(vm, obj, key);
        // A method called through its class runs with the caller's `this`
        // (base calls); the built-in class methods still get the class.
        self = obj.isClass() && fn.type == Type::Closure ? f.locals[0] : std::move(obj);
        break;
    }
    case ExprKind::Root:
        fn = callee->eval(vm, f);
        self = vm.root;
        break;
    default:
        fn = callee->eval(vm, f);
        self = f.locals[0];
        break;
    }
    int at = vm.top;
    push(vm, std::move(self));
    for (const ExprP& a : args) push(vm, a->eval(vm, f));
    f.line = line;
    return at;
}

Value CallExpr::eval(VM& vm, Frame& f) const {
    Value fn;
    int at = prepare(vm, f, fn);
    return call(vm, fn, at, int(args.size()) + 1);
}

Value AssignExpr::eval(VM& vm, Frame& f) const {
    Place p = locate(vm, f, *target);
    if (op == AssignOp::Assign || op == AssignOp::NewSlot) {
        Value v = value->eval(vm, f);
        f.line = line;
        if (op == AssignOp::NewSlot && p.kind == Place::Member) newSlot(vm, p.obj, p.key, v, isStatic);
        else writePlace(vm, p, *target, v);
        return v;
    }
    // The target is read after the value: the value may change it.
    Value rhs = value->eval(vm, f);
    Value cur = readPlace(vm, f, p, *target);
    f.line = line;
    Value v = arith(vm, arithOf(op), cur, rhs);
    writePlace(vm, p, *target, v);
    return v;
}

Value IncDecExpr::eval(VM& vm, Frame& f) const {
    Place p = locate(vm, f, *target);
    Value cur = readPlace(vm, f, p, *target);
    f.line = line;
    Value next = arith(vm, BinOp::Add, cur, Value::integer(delta));
    // A class member is read-only, and `++` on one quietly changes nothing.
    if (p.kind == Place::Slot || !p.obj.isClass()) writePlace(vm, p, *target, next);
    return prefix ? next : cur;
}

Value DeleteExpr::eval(VM& vm, Frame& f) const {
    Place p = locate(vm, f, *target);
    f.line = line;
    return deleteSlot(vm, p.obj, p.key);
}

Value UnaryExpr::eval(VM& vm, Frame& f) const {
    Value v = e->eval(vm, f);
    switch (op) {
    case UnaryOp::Neg: return negate(vm, v);
    case UnaryOp::Not: return Value::boolean(!truthy(v));
    case UnaryOp::BitNot:
        if (v.type != Type::Integer) raise(vm, std::string("attempt to perform a bitwise op on a ") + typeName(v));
        return Value::integer(~v.i);
    case UnaryOp::Typeof: return typeofValue(vm, v);
    case UnaryOp::Clone: return cloneValue(vm, v);
    }
    return v;
}

Value BinaryExpr::eval(VM& vm, Frame& f) const {
    Value a, b;
    if (l->kind == ExprKind::Local) {
        // A local operand is read where it lives, after the right side ran:
        // `j + j++` sees the incremented j.
        b = r->eval(vm, f);
        a = f.locals[static_cast<const LocalExpr&>(*l).slot];
    } else {
        a = l->eval(vm, f);
        b = r->eval(vm, f);
    }
    switch (op) {
    case BinOp::Eq: return Value::boolean(equals(a, b));
    case BinOp::Ne: return Value::boolean(!equals(a, b));
    case BinOp::Lt: return Value::boolean(compare(vm, a, b) < 0);
    case BinOp::Le: return Value::boolean(compare(vm, a, b) <= 0);
    case BinOp::Gt: return Value::boolean(compare(vm, a, b) > 0);
    case BinOp::Ge: return Value::boolean(compare(vm, a, b) >= 0);
    case BinOp::In: return Value::boolean(hasKey(b, a));
    case BinOp::InstanceOf: return Value::boolean(instanceOf(vm, a, b));
    default: f.line = line; return arith(vm, op, a, b);
    }
}

Value LogicalExpr::eval(VM& vm, Frame& f) const {
    Value a = l->eval(vm, f);
    if (truthy(a) != isAnd) return a;
    return r->eval(vm, f);
}

Value CondExpr::eval(VM& vm, Frame& f) const { return truthy(cond->eval(vm, f)) ? a->eval(vm, f) : b->eval(vm, f); }

Value CommaExpr::eval(VM& vm, Frame& f) const {
    Value v;
    for (const ExprP& e : items) v = e->eval(vm, f);
    return v;
}

Value ArrayExpr::eval(VM& vm, Frame& f) const {
    Array* a = vm.heap.make<Array>();
    Value av(a);
    a->items.reserve(items.size());
    for (const ExprP& e : items) a->items.push_back(e->eval(vm, f));
    return av;
}

Value TableExpr::eval(VM& vm, Frame& f) const {
    Table* t = vm.heap.make<Table>();
    Value tv(t);
    for (const auto& slot : slots) {
        Value k = slot.first->eval(vm, f);
        Value v = slot.second->eval(vm, f);
        if (k.isNull()) raise(vm, "null cannot be used as index");
        t->map.set(k, v);
    }
    return tv;
}

Value FuncExpr::eval(VM& vm, Frame& f) const {
    Closure* c = vm.heap.make<Closure>(proto, f.closure->script);
    Value cv(c);
    c->outers.reserve(proto->outers.size());
    for (const OuterCapture& cap : proto->outers) {
        switch (cap.kind) {
        case OuterCapture::FromLocal: c->outers.push_back(f.locals[cap.index]); break;
        case OuterCapture::FromOuter: c->outers.push_back(f.closure->outers[size_t(cap.index)]); break;
        case OuterCapture::FromSymbol: c->outers.push_back(lookupGlobal(vm, f, cap.name)); break;
        }
    }
    for (const ExprP& d : proto->defaults) c->defaults.push_back(d->eval(vm, f));
    return cv;
}

Value ClassExpr::eval(VM& vm, Frame& f) const {
    Value baseV;
    if (base) {
        baseV = base->eval(vm, f);
        if (!baseV.isClass()) raise(vm, std::string("trying to inherit from a ") + typeName(baseV));
    }
    Class* k = vm.heap.make<Class>();
    Value kv(k);
    if (baseV.isClass()) {
        k->base = baseV;
        k->methods = baseV.cls()->methods;
        k->fields = baseV.cls()->fields;
        k->memberAttributes = baseV.cls()->memberAttributes;
    }
    if (attrs) k->attributes = attrs->eval(vm, f);
    for (const ClassMemberDecl& m : members) {
        Value key = m.key->eval(vm, f);
        Value val = m.value->eval(vm, f);
        Value memberAttrs = m.attrs ? m.attrs->eval(vm, f) : Value();
        // A class may take over how members are added (declared in a base).
        if (const Value* hook = k->methods.find(vm.mm[MM_NEWMEMBER])) {
            Value fn = *hook;
            callWith(vm, fn, kv, {key, val, memberAttrs, Value::boolean(m.isStatic)});
            continue;
        }
        newSlot(vm, kv, key, val, m.isStatic);
        if (!memberAttrs.isNull()) k->memberAttributes.set(key, memberAttrs);
    }
    if (baseV.isClass()) {
        if (const Value* inherited = baseV.cls()->methods.find(vm.mm[MM_INHERITED])) {
            Value fn = *inherited;
            callWith(vm, fn, kv, {k->attributes});
        }
    }
    return kv;
}

Value DelegateExpr::eval(VM& vm, Frame& f) const {
    Value d = delegate->eval(vm, f);
    Value t = table->eval(vm, f);
    if (!t.isTable()) raise(vm, std::string("cannot set a delegate on a ") + typeName(t));
    if (!d.isTable() && !d.isNull()) raise(vm, std::string("a ") + typeName(d) + " cannot be a delegate");
    for (Value c = d; c.isTable(); c = c.table()->delegate)
        if (c.o == t.o) raise(vm, "delegate cycle detected");
    t.table()->delegate = d;
    return t;
}

// ---------------- statements ----------------

Flow ExprStmt::exec(VM& vm, Frame& f) const {
    e->eval(vm, f);
    return Flow::Normal;
}

Flow LocalStmt::exec(VM& vm, Frame& f) const {
    for (const auto& v : vars) f.locals[v.first] = v.second ? v.second->eval(vm, f) : Value();
    return Flow::Normal;
}

Flow BlockStmt::exec(VM& vm, Frame& f) const {
    for (const StmtP& s : body) {
        Flow r = run(*s, vm, f);
        if (r != Flow::Normal) return r;
    }
    return Flow::Normal;
}

Flow IfStmt::exec(VM& vm, Frame& f) const {
    for (const auto& b : branches) {
        if (truthy(b.first->eval(vm, f))) return run(*b.second, vm, f);
    }
    if (elseBody) return run(*elseBody, vm, f);
    return Flow::Normal;
}

Flow WhileStmt::exec(VM& vm, Frame& f) const {
    while (truthy(cond->eval(vm, f))) {
        Flow r = run(*body, vm, f);
        if (r == Flow::Break) break;
        if (r == Flow::Return) return r;
    }
    return Flow::Normal;
}

Flow DoWhileStmt::exec(VM& vm, Frame& f) const {
    do {
        Flow r = run(*body, vm, f);
        if (r == Flow::Break) break;
        if (r == Flow::Return) return r;
    } while (truthy(cond->eval(vm, f)));
    return Flow::Normal;
}

Flow ForStmt::exec(VM& vm, Frame& f) const {
    if (init) run(*init, vm, f);
    for (;;) {
        if (cond && !truthy(cond->eval(vm, f))) break;
        Flow r = run(*body, vm, f);
        if (r == Flow::Break) break;
        if (r == Flow::Return) return r;
        if (step) step->eval(vm, f);
    }
    return Flow::Normal;
}

Flow ForeachStmt::exec(VM& vm, Frame& f) const {
    Value c = container->eval(vm, f);
    // One step of the loop; false when the loop ends here.
    auto visit = [&](Value key, Value val, Flow& out) {
        if (keySlot >= 0) f.locals[keySlot] = std::move(key);
        f.locals[valSlot] = std::move(val);
        Flow r = run(*body, vm, f);
        if (r == Flow::Break) return false;
        if (r == Flow::Return) {
            out = r;
            return false;
        }
        return true;
    };
    Flow out = Flow::Normal;
    Value mm;
    if (c.isInstance() || c.type == Type::UserData) {
        if (!getMetamethod(vm, c, MM_NEXTI, mm)) raise(vm, "_nexti failed");
        Value idx;
        for (;;) {
            idx = callWith(vm, mm, c, {idx});
            if (idx.isNull()) break;
            Value val = get(vm, c, idx);
            if (!visit(idx, std::move(val), out)) break;
        }
        return out;
    }
    auto iterateMap = [&](const HashMap& map) {
        for (int pos = map.nextLive(0); pos >= 0; pos = map.nextLive(pos + 1)) {
            const HashMap::Node& n = map.nodes[size_t(pos)];
            if (!visit(n.key, n.val, out)) return false;
        }
        return true;
    };
    switch (c.type) {
    case Type::Array: {
        auto& items = c.array()->items;
        for (size_t n = 0; n < items.size(); ++n)
            if (!visit(Value::integer(int32_t(n)), items[n], out)) break;
        return out;
    }
    case Type::Table: iterateMap(c.table()->map); return out;
    case Type::Class:
        if (iterateMap(c.cls()->methods)) iterateMap(c.cls()->fields);
        return out;
    case Type::String: {
        const std::string& s = c.str()->s;
        for (size_t n = 0; n < s.size(); ++n)
            if (!visit(Value::integer(int32_t(n)), Value::integer(static_cast<signed char>(s[n])), out)) break;
        return out;
    }
    default: raise(vm, std::string("cannot iterate ") + typeName(c));
    }
}

Flow SwitchStmt::exec(VM& vm, Frame& f) const {
    Value v = subject->eval(vm, f);
    size_t start = cases.size();
    for (size_t n = 0; n < cases.size(); ++n) {
        if (!cases[n].value || equals(v, cases[n].value->eval(vm, f))) {
            start = n;
            break;
        }
    }
    for (size_t n = start; n < cases.size(); ++n) {
        for (const StmtP& s : cases[n].body) {
            Flow r = run(*s, vm, f);
            if (r == Flow::Break) return Flow::Normal;
            if (r != Flow::Normal) return r;
        }
    }
    return Flow::Normal;
}

Flow ReturnStmt::exec(VM& vm, Frame& f) const {
    if (tail) {
        const auto& c = static_cast<const CallExpr&>(*e);
        Value fn;
        int at = c.prepare(vm, f, fn);
        int nargs = int(c.args.size()) + 1;
        if (fn.type == Type::Closure) {
            f.tailFn = std::move(fn);
            f.tailAt = at;
            f.tailArgs = nargs;
        } else {
            f.ret = call(vm, fn, at, nargs);
        }
        return Flow::Return;
    }
    f.ret = e ? e->eval(vm, f) : Value();
    return Flow::Return;
}

Flow TryStmt::exec(VM& vm, Frame& f) const {
    int savedTop = vm.top;
    try {
        return run(*body, vm, f);
    } catch (ScriptError& err) {
        truncateStack(vm, savedTop);
        vm.frame = &f;
        f.locals[slot] = std::move(err.value);
    }
    return run(*handler, vm, f);
}

Flow ThrowStmt::exec(VM& vm, Frame& f) const { raiseValue(vm, e->eval(vm, f)); }

}  // namespace sq
