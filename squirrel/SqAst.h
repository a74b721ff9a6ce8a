// The compiled form of a script: a tree whose names are already resolved to
// local slots, captured values or table lookups. Evaluated by SqEval.cpp.
#pragma once

#include "squirrel/SqObjects.h"

#include <memory>
#include <string>
#include <vector>

namespace sq {

struct VM;
struct Frame;

enum class ExprKind : uint8_t { Other, Local, Outer, Global, Root, Index, This };

struct Expr {
    ExprKind kind = ExprKind::Other;
    int line = 0;
    int col = 0;
    int height = 1;  // depth of the tree below, bounded by the compiler
    virtual ~Expr() = default;
    virtual Value eval(VM& vm, Frame& f) const = 0;
};
using ExprP = std::unique_ptr<Expr>;

enum class Flow : uint8_t { Normal, Break, Continue, Return };

struct Stmt {
    int line = 0;
    virtual ~Stmt() = default;
    virtual Flow exec(VM& vm, Frame& f) const = 0;
};
using StmtP = std::unique_ptr<Stmt>;

struct OuterCapture {
    enum Kind : uint8_t { FromLocal, FromOuter, FromSymbol } kind;
    int index;
    Value name;
};

struct FuncProto {
    std::string name;
    std::string source;
    int line = 0;
    int nparams = 0;  // without `this`
    bool varargs = false;
    int nslots = 1;   // `this`, parameters and locals
    std::vector<ExprP> defaults;  // values of the last parameters
    std::vector<OuterCapture> outers;
    StmtP body;
};

struct Script {
    std::string source;
    std::vector<std::unique_ptr<FuncProto>> protos;
    const FuncProto* main = nullptr;
};

// ---- expressions ----

struct LiteralExpr : Expr {
    Value v;
    explicit LiteralExpr(Value val) : v(std::move(val)) {}
    Value eval(VM&, Frame&) const override { return v; }
};

struct LocalExpr : Expr {
    int slot;
    explicit LocalExpr(int s) : slot(s) { kind = ExprKind::Local; }
    Value eval(VM& vm, Frame& f) const override;
};

struct OuterExpr : Expr {
    int index;
    explicit OuterExpr(int i) : index(i) { kind = ExprKind::Outer; }
    Value eval(VM& vm, Frame& f) const override;
};

struct GlobalExpr : Expr {
    Value name;
    explicit GlobalExpr(Value n) : name(std::move(n)) { kind = ExprKind::Global; }
    Value eval(VM& vm, Frame& f) const override;
};

struct RootExpr : Expr {
    Value name;
    explicit RootExpr(Value n) : name(std::move(n)) { kind = ExprKind::Root; }
    Value eval(VM& vm, Frame& f) const override;
};

struct ThisExpr : Expr {
    ThisExpr() { kind = ExprKind::This; }
    Value eval(VM& vm, Frame& f) const override;
};

struct IndexExpr : Expr {
    ExprP obj;
    ExprP key;
    IndexExpr(ExprP o, ExprP k) : obj(std::move(o)), key(std::move(k)) { kind = ExprKind::Index; }
    Value eval(VM& vm, Frame& f) const override;
};

struct ParentExpr : Expr {
    ExprP obj;
    explicit ParentExpr(ExprP o) : obj(std::move(o)) {}
    Value eval(VM& vm, Frame& f) const override;
};

struct VargcExpr : Expr {
    Value eval(VM& vm, Frame& f) const override;
};

struct VargvExpr : Expr {
    ExprP index;
    explicit VargvExpr(ExprP i) : index(std::move(i)) {}
    Value eval(VM& vm, Frame& f) const override;
};

struct CallExpr : Expr {
    ExprP callee;
    std::vector<ExprP> args;
    Value eval(VM& vm, Frame& f) const override;
    // Finds the callee and pushes `this` and the arguments; returns the stack
    // index of `this`.
    int prepare(VM& vm, Frame& f, Value& fn) const;
};

enum class AssignOp : uint8_t { Assign, NewSlot, Add, Sub, Mul, Div, Mod };

struct AssignExpr : Expr {
    AssignOp op;
    ExprP target;
    ExprP value;
    bool isStatic = false;
    AssignExpr(AssignOp o, ExprP t, ExprP v) : op(o), target(std::move(t)), value(std::move(v)) {}
    Value eval(VM& vm, Frame& f) const override;
};

struct IncDecExpr : Expr {
    ExprP target;
    int delta;
    bool prefix;
    IncDecExpr(ExprP t, int d, bool p) : target(std::move(t)), delta(d), prefix(p) {}
    Value eval(VM& vm, Frame& f) const override;
};

struct DeleteExpr : Expr {
    ExprP target;
    explicit DeleteExpr(ExprP t) : target(std::move(t)) {}
    Value eval(VM& vm, Frame& f) const override;
};

enum class UnaryOp : uint8_t { Neg, Not, BitNot, Typeof, Clone };

struct UnaryExpr : Expr {
    UnaryOp op;
    ExprP e;
    UnaryExpr(UnaryOp o, ExprP x) : op(o), e(std::move(x)) {}
    Value eval(VM& vm, Frame& f) const override;
};

enum class BinOp : uint8_t {
    Add, Sub, Mul, Div, Mod, Shl, Shr, UShr, BitAnd, BitOr, BitXor,
    Eq, Ne, Lt, Le, Gt, Ge, In, InstanceOf,
};

struct BinaryExpr : Expr {
    BinOp op;
    ExprP l;
    ExprP r;
    BinaryExpr(BinOp o, ExprP a, ExprP b) : op(o), l(std::move(a)), r(std::move(b)) {}
    Value eval(VM& vm, Frame& f) const override;
};

struct LogicalExpr : Expr {
    bool isAnd;
    ExprP l;
    ExprP r;
    LogicalExpr(bool a, ExprP x, ExprP y) : isAnd(a), l(std::move(x)), r(std::move(y)) {}
    Value eval(VM& vm, Frame& f) const override;
};

struct CondExpr : Expr {
    ExprP cond;
    ExprP a;
    ExprP b;
    Value eval(VM& vm, Frame& f) const override;
};

struct CommaExpr : Expr {
    std::vector<ExprP> items;
    Value eval(VM& vm, Frame& f) const override;
};

struct ArrayExpr : Expr {
    std::vector<ExprP> items;
    Value eval(VM& vm, Frame& f) const override;
};

struct TableExpr : Expr {
    std::vector<std::pair<ExprP, ExprP>> slots;
    Value eval(VM& vm, Frame& f) const override;
};

struct FuncExpr : Expr {
    const FuncProto* proto;  // owned by the script of the running closure
    Value eval(VM& vm, Frame& f) const override;
};

struct ClassMemberDecl {
    ExprP key;
    ExprP value;
    ExprP attrs;
    bool isStatic = false;
};

struct ClassExpr : Expr {
    ExprP base;
    ExprP attrs;
    std::vector<ClassMemberDecl> members;
    Value eval(VM& vm, Frame& f) const override;
};

struct DelegateExpr : Expr {
    ExprP delegate;
    ExprP table;
    Value eval(VM& vm, Frame& f) const override;
};

// ---- statements ----

struct ExprStmt : Stmt {
    ExprP e;
    Flow exec(VM& vm, Frame& f) const override;
};

struct LocalStmt : Stmt {
    std::vector<std::pair<int, ExprP>> vars;
    Flow exec(VM& vm, Frame& f) const override;
};

struct BlockStmt : Stmt {
    std::vector<StmtP> body;
    Flow exec(VM& vm, Frame& f) const override;
};

struct IfStmt : Stmt {
    std::vector<std::pair<ExprP, StmtP>> branches;  // if / else if chain
    StmtP elseBody;
    Flow exec(VM& vm, Frame& f) const override;
};

struct WhileStmt : Stmt {
    ExprP cond;
    StmtP body;
    Flow exec(VM& vm, Frame& f) const override;
};

struct DoWhileStmt : Stmt {
    ExprP cond;
    StmtP body;
    Flow exec(VM& vm, Frame& f) const override;
};

struct ForStmt : Stmt {
    StmtP init;
    ExprP cond;
    ExprP step;
    StmtP body;
    Flow exec(VM& vm, Frame& f) const override;
};

struct ForeachStmt : Stmt {
    int keySlot = -1;
    int valSlot = 0;
    ExprP container;
    StmtP body;
    Flow exec(VM& vm, Frame& f) const override;
};

struct SwitchStmt : Stmt {
    struct Case {
        ExprP value;  // null for default
        std::vector<StmtP> body;
    };
    ExprP subject;
    std::vector<Case> cases;
    Flow exec(VM& vm, Frame& f) const override;
};

struct BreakStmt : Stmt {
    Flow exec(VM&, Frame&) const override { return Flow::Break; }
};

struct ContinueStmt : Stmt {
    Flow exec(VM&, Frame&) const override { return Flow::Continue; }
};

struct ReturnStmt : Stmt {
    ExprP e;
    bool tail = false;  // `return f(x)` outside a try: f runs in place of this frame
    Flow exec(VM& vm, Frame& f) const override;
};

struct TryStmt : Stmt {
    StmtP body;
    int slot = 0;
    StmtP handler;
    Flow exec(VM& vm, Frame& f) const override;
};

struct ThrowStmt : Stmt {
    ExprP e;
    Flow exec(VM& vm, Frame& f) const override;
};

}  // namespace sq
