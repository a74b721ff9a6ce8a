#include "squirrel/SqCompiler.h"

#include "squirrel/SqLexer.h"
#include "squirrel/SqVM.h"

#include <algorithm>
#include <unordered_map>

namespace sq {

namespace {

constexpr int kMaxNesting = 200;
constexpr int kMaxExprHeight = 1000;

struct FuncState {
    FuncState* parent = nullptr;
    FuncProto* proto = nullptr;
    std::vector<std::pair<std::string, int>> locals;  // visible locals, innermost last
    std::vector<std::string> outerNames;
    int nextSlot = 1;
    int loops = 0;
    int breakables = 0;
    int traps = 0;  // try blocks around the code being compiled
};

class Parser {
public:
    Parser(VM& vm, std::string_view src, const std::string& source) : vm_(vm), lex_(src), source_(source) {}

    std::shared_ptr<const Script> run() {
        auto script = std::make_shared<Script>();
        script_ = script.get();
        script->source = source_;
        FuncProto* main = newProto("main", 1);
        FuncState fs;
        fs.proto = main;
        fs_ = &fs;
        advance();
        auto block = std::make_unique<BlockStmt>();
        block->line = 1;
        while (tok_.kind != Tok::End) {
            if (StmtP s = statement()) block->body.push_back(std::move(s));
        }
        main->body = std::move(block);
        finishProto(fs);
        script->main = main;
        return script;
    }

private:
    struct Nest {
        Parser& p;
        explicit Nest(Parser& parser) : p(parser) {
            if (++p.nesting_ > kMaxNesting) p.error("script nested too deeply");
        }
        ~Nest() { --p.nesting_; }
    };

    struct Scope {
        FuncState* fs;
        size_t nlocals;
        int nextSlot;
        explicit Scope(Parser& parser)
            : fs(parser.fs_), nlocals(parser.fs_->locals.size()), nextSlot(parser.fs_->nextSlot) {}
        ~Scope() {
            fs->locals.resize(nlocals);
            fs->nextSlot = nextSlot;
        }
    };

    // Makes fs the function being compiled until the end of the block.
    struct Enter {
        Parser& p;
        FuncState* saved;
        Enter(Parser& parser, FuncState& fs) : p(parser), saved(parser.fs_) { p.fs_ = &fs; }
        ~Enter() { p.fs_ = saved; }
    };

    [[noreturn]] void error(const std::string& msg) { throw CompileError{msg, tok_.line, tok_.col}; }
    [[noreturn]] void expected(const char* what) { error(std::string("expected '") + what + "'"); }

    void advance() {
        try {
            tok_ = lex_.next();
        } catch (const LexError& e) {
            throw CompileError{e.message, e.line, e.col};
        }
    }

    void expect(Tok k) {
        if (tok_.kind != k) expected(Lexer::tokenName(k));
        advance();
    }

    // `constructor` is a keyword that also serves as a name.
    std::string expectIdentifier() {
        if (tok_.kind == Tok::KwConstructor) {
            advance();
            return "constructor";
        }
        if (tok_.kind != Tok::Identifier) expected("IDENTIFIER");
        std::string name = std::move(tok_.text);
        advance();
        return name;
    }

    // `else` may follow a one-line `if` body on the same line.
    bool endOfStatement() const {
        return tok_.newlineBefore || tok_.kind == Tok::End || tok_.kind == Tok::RBrace ||
               tok_.kind == Tok::Semicolon || tok_.kind == Tok::KwElse;
    }

    void endStatement() {
        if (tok_.kind == Tok::Semicolon) {
            advance();
            return;
        }
        if (!endOfStatement()) error("end of statement expected (; or lf)");
    }

    FuncProto* newProto(const std::string& name, int line) {
        script_->protos.push_back(std::make_unique<FuncProto>());
        FuncProto* p = script_->protos.back().get();
        p->name = name;
        p->source = source_;
        p->line = line;
        return p;
    }

    void finishProto(FuncState& fs) { fs.proto->nslots = std::max(fs.proto->nslots, fs.nextSlot); }

    int declareLocal(const std::string& name) {
        int slot = fs_->nextSlot++;
        fs_->locals.emplace_back(name, slot);
        fs_->proto->nslots = std::max(fs_->proto->nslots, fs_->nextSlot);
        if (fs_->nextSlot > 4000) error("too many locals");
        return slot;
    }

    // One string object per distinct name or literal of the script.
    Value str(const std::string& s) {
        auto it = strings_.find(s);
        if (it != strings_.end()) return it->second;
        Value v = makeString(vm_, s);
        strings_.emplace(s, v);
        return v;
    }

    template <class T>
    T* place(T* e, std::initializer_list<const Expr*> children) {
        int h = 0;
        for (const Expr* c : children)
            if (c) h = std::max(h, c->height);
        e->height = h + 1;
        if (e->height > kMaxExprHeight) error("expression too complex");
        return e;
    }

    template <class T>
    ExprP at(std::unique_ptr<T> e, int line, int col) {
        e->line = line;
        e->col = col;
        return e;
    }

    ExprP literal(Value v) {
        auto e = std::make_unique<LiteralExpr>(std::move(v));
        e->line = tok_.line;
        return e;
    }

    // ---------------- statements ----------------

    StmtP statement() {
        Nest nest(*this);
        int line = tok_.line;
        StmtP s = statementBody();
        if (s) s->line = line;
        return s;
    }

    StmtP scopedStatement() {
        Scope scope(*this);
        StmtP s = statement();
        if (!s) s = std::make_unique<BlockStmt>();
        return s;
    }

    StmtP statementBody() {
        switch (tok_.kind) {
        case Tok::Semicolon: advance(); return nullptr;
        case Tok::KwIf: return ifStatement();
        case Tok::KwWhile: {
            advance();
            auto s = std::make_unique<WhileStmt>();
            expect(Tok::LParen);
            s->cond = commaExpr();
            expect(Tok::RParen);
            s->body = loopBody();
            return s;
        }
        case Tok::KwDo: {
            advance();
            auto s = std::make_unique<DoWhileStmt>();
            s->body = loopBody();
            expect(Tok::KwWhile);
            expect(Tok::LParen);
            s->cond = commaExpr();
            expect(Tok::RParen);
            if (tok_.kind == Tok::Semicolon) advance();
            return s;
        }
        case Tok::KwFor: return forStatement();
        case Tok::KwForeach: return foreachStatement();
        case Tok::KwSwitch: return switchStatement();
        case Tok::KwLocal: {
            advance();
            StmtP s = localDeclaration();
            endStatement();
            return s;
        }
        case Tok::KwReturn: {
            advance();
            auto s = std::make_unique<ReturnStmt>();
            if (!endOfStatement()) s->e = commaExpr();
            // Inside a try the call must stay nested, for the catch.
            s->tail = fs_->traps == 0 && s->e && dynamic_cast<CallExpr*>(s->e.get());
            endStatement();
            return s;
        }
        case Tok::KwBreak:
            if (fs_->breakables == 0) error("'break' has to be in a loop block");
            advance();
            endStatement();
            return std::make_unique<BreakStmt>();
        case Tok::KwContinue:
            if (fs_->loops == 0) error("'continue' has to be in a loop block");
            advance();
            endStatement();
            return std::make_unique<ContinueStmt>();
        case Tok::KwFunction: return functionStatement();
        case Tok::KwClass: return classStatement();
        case Tok::KwEnum: enumStatement(); return nullptr;
        case Tok::KwConst: constStatement(); return nullptr;
        case Tok::LBrace: {
            advance();
            Scope scope(*this);
            auto b = std::make_unique<BlockStmt>();
            while (tok_.kind != Tok::RBrace) {
                if (tok_.kind == Tok::End) expected("}");
                if (StmtP s = statement()) b->body.push_back(std::move(s));
            }
            advance();
            return b;
        }
        case Tok::KwTry: {
            advance();
            auto s = std::make_unique<TryStmt>();
            ++fs_->traps;
            s->body = scopedStatement();
            --fs_->traps;
            expect(Tok::KwCatch);
            expect(Tok::LParen);
            Scope scope(*this);
            s->slot = declareLocal(expectIdentifier());
            expect(Tok::RParen);
            s->handler = statement();
            if (!s->handler) s->handler = std::make_unique<BlockStmt>();
            return s;
        }
        case Tok::KwThrow: {
            advance();
            auto s = std::make_unique<ThrowStmt>();
            s->e = commaExpr();
            endStatement();
            return s;
        }
        case Tok::KwYield:
        case Tok::KwResume: error("generators are not supported");
        default: {
            auto s = std::make_unique<ExprStmt>();
            s->e = commaExpr();
            endStatement();
            return s;
        }
        }
    }

    StmtP loopBody() {
        ++fs_->loops;
        ++fs_->breakables;
        StmtP body = scopedStatement();
        --fs_->loops;
        --fs_->breakables;
        return body;
    }

    StmtP ifStatement() {
        auto s = std::make_unique<IfStmt>();
        for (;;) {
            advance();  // 'if'
            expect(Tok::LParen);
            ExprP cond = commaExpr();
            expect(Tok::RParen);
            StmtP body = scopedStatement();
            s->branches.emplace_back(std::move(cond), std::move(body));
            if (tok_.kind != Tok::KwElse) break;
            advance();
            if (tok_.kind != Tok::KwIf) {
                s->elseBody = scopedStatement();
                break;
            }
        }
        return s;
    }

    StmtP localDeclaration() {
        auto s = std::make_unique<LocalStmt>();
        for (;;) {
            std::string name = expectIdentifier();
            ExprP init;
            if (tok_.kind == Tok::Assign) {
                advance();
                init = expression();
            }
            s->vars.emplace_back(declareLocal(name), std::move(init));
            if (tok_.kind != Tok::Comma) break;
            advance();
        }
        return s;
    }

    StmtP forStatement() {
        advance();
        Scope scope(*this);
        auto s = std::make_unique<ForStmt>();
        expect(Tok::LParen);
        if (tok_.kind == Tok::KwLocal) {
            advance();
            s->init = localDeclaration();
        } else if (tok_.kind != Tok::Semicolon) {
            auto e = std::make_unique<ExprStmt>();
            e->e = commaExpr();
            s->init = std::move(e);
        }
        expect(Tok::Semicolon);
        if (tok_.kind != Tok::Semicolon) s->cond = commaExpr();
        expect(Tok::Semicolon);
        if (tok_.kind != Tok::RParen) s->step = commaExpr();
        expect(Tok::RParen);
        s->body = loopBody();
        return s;
    }

    StmtP foreachStatement() {
        advance();
        Scope scope(*this);
        auto s = std::make_unique<ForeachStmt>();
        expect(Tok::LParen);
        std::string first = expectIdentifier();
        std::string second;
        if (tok_.kind == Tok::Comma) {
            advance();
            second = expectIdentifier();
        }
        expect(Tok::KwIn);
        s->container = expression();
        expect(Tok::RParen);
        if (second.empty()) {
            s->valSlot = declareLocal(first);
        } else {
            s->keySlot = declareLocal(first);
            s->valSlot = declareLocal(second);
        }
        s->body = loopBody();
        return s;
    }

    StmtP switchStatement() {
        advance();
        auto s = std::make_unique<SwitchStmt>();
        expect(Tok::LParen);
        s->subject = commaExpr();
        expect(Tok::RParen);
        expect(Tok::LBrace);
        Scope scope(*this);
        ++fs_->breakables;
        bool sawDefault = false;
        while (tok_.kind != Tok::RBrace) {
            SwitchStmt::Case c;
            if (tok_.kind == Tok::KwCase) {
                if (sawDefault) error("default must be the last case");
                advance();
                c.value = expression();
            } else if (tok_.kind == Tok::KwDefault) {
                if (sawDefault) error("default must be the last case");
                sawDefault = true;
                advance();
            } else {
                expected("case");
            }
            expect(Tok::Colon);
            while (tok_.kind != Tok::KwCase && tok_.kind != Tok::KwDefault && tok_.kind != Tok::RBrace) {
                if (tok_.kind == Tok::End) expected("}");
                if (StmtP st = statement()) c.body.push_back(std::move(st));
            }
            s->cases.push_back(std::move(c));
        }
        --fs_->breakables;
        advance();
        return s;
    }

    // `function a.b.c()` and `class a.b.C` store into a slot named by a path.
    ExprP slotPath(std::string& lastName) {
        int line = tok_.line, col = tok_.col;
        std::string name = expectIdentifier();
        ExprP target = resolveName(name, line, col);
        while (tok_.kind == Tok::Dot || tok_.kind == Tok::DoubleColon) {
            advance();
            name = expectIdentifier();
            auto ix = std::make_unique<IndexExpr>(std::move(target), literal(str(name)));
            place(ix.get(), {ix->obj.get()});
            target = at(std::move(ix), line, col);
        }
        lastName = name;
        if (target->kind == ExprKind::Local || target->kind == ExprKind::Outer)
            error("can't 'create' a local slot");
        if (target->kind != ExprKind::Global && target->kind != ExprKind::Index) error("invalid slot name");
        return target;
    }

    StmtP functionStatement() {
        int line = tok_.line, col = tok_.col;
        advance();
        std::string name;
        ExprP target = slotPath(name);
        ExprP fn = functionExpr(name, line);
        auto e = at(std::make_unique<AssignExpr>(AssignOp::NewSlot, std::move(target), std::move(fn)), line, col);
        auto s = std::make_unique<ExprStmt>();
        s->e = std::move(e);
        return s;
    }

    StmtP classStatement() {
        int line = tok_.line, col = tok_.col;
        advance();
        std::string name;
        ExprP target = slotPath(name);
        ExprP cls = classBody(line, col);
        auto e = at(std::make_unique<AssignExpr>(AssignOp::NewSlot, std::move(target), std::move(cls)), line, col);
        auto s = std::make_unique<ExprStmt>();
        s->e = std::move(e);
        return s;
    }

    Value constantValue() {
        bool negative = false;
        if (tok_.kind == Tok::Minus) {
            negative = true;
            advance();
        }
        Value v;
        switch (tok_.kind) {
        case Tok::Integer: v = Value::integer(negative ? int32_t(0u - uint32_t(tok_.ival)) : tok_.ival); break;
        case Tok::Float: v = Value::real(negative ? -tok_.fval : tok_.fval); break;
        case Tok::String:
            if (negative) expected("number");
            v = str(tok_.text);
            break;
        case Tok::KwTrue:
        case Tok::KwFalse:
            if (negative) expected("number");
            v = Value::boolean(tok_.kind == Tok::KwTrue);
            break;
        default: error("scalar expected : integer,float or string");
        }
        advance();
        return v;
    }

    void constStatement() {
        advance();
        std::string name = expectIdentifier();
        expect(Tok::Assign);
        vm_.consts.table()->map.set(str(name), constantValue());
        endStatement();
    }

    void enumStatement() {
        advance();
        std::string name = expectIdentifier();
        Table* t = vm_.heap.make<Table>();
        Value tv(t);
        expect(Tok::LBrace);
        // Members without a value count on their own, whatever values the
        // others were given.
        int32_t next = 0;
        while (tok_.kind != Tok::RBrace) {
            std::string key = expectIdentifier();
            Value v;
            if (tok_.kind == Tok::Assign) {
                advance();
                v = constantValue();
            } else {
                v = Value::integer(next++);
            }
            t->map.set(str(key), v);
            if (tok_.kind == Tok::Comma) advance();
        }
        advance();
        vm_.consts.table()->map.set(str(name), tv);
    }

    // ---------------- expressions ----------------

    ExprP resolveName(const std::string& name, int line, int col) {
        for (auto it = fs_->locals.rbegin(); it != fs_->locals.rend(); ++it)
            if (it->first == name) return at(std::make_unique<LocalExpr>(it->second), line, col);
        for (size_t n = 0; n < fs_->outerNames.size(); ++n)
            if (fs_->outerNames[n] == name) return at(std::make_unique<OuterExpr>(int(n)), line, col);
        if (const Value* c = vm_.consts.table()->map.find(str(name))) return at(std::make_unique<LiteralExpr>(*c), line, col);
        return at(std::make_unique<GlobalExpr>(str(name)), line, col);
    }

    ExprP commaExpr() {
        int line = tok_.line, col = tok_.col;
        ExprP e = expression();
        if (tok_.kind != Tok::Comma) return e;
        auto c = std::make_unique<CommaExpr>();
        c->items.push_back(std::move(e));
        while (tok_.kind == Tok::Comma) {
            advance();
            c->items.push_back(expression());
        }
        int h = 0;
        for (auto& i : c->items) h = std::max(h, i->height);
        c->height = h + 1;
        return at(std::move(c), line, col);
    }

    static bool isLvalue(const Expr& e) {
        return e.kind == ExprKind::Local || e.kind == ExprKind::Outer || e.kind == ExprKind::Global ||
               e.kind == ExprKind::Root || e.kind == ExprKind::Index;
    }

    ExprP expression() {
        Nest nest(*this);
        int line = tok_.line, col = tok_.col;
        ExprP lhs = binary(1);
        AssignOp op;
        switch (tok_.kind) {
        case Tok::Assign: op = AssignOp::Assign; break;
        case Tok::NewSlot: op = AssignOp::NewSlot; break;
        case Tok::PlusEq: op = AssignOp::Add; break;
        case Tok::MinusEq: op = AssignOp::Sub; break;
        case Tok::StarEq: op = AssignOp::Mul; break;
        case Tok::SlashEq: op = AssignOp::Div; break;
        case Tok::PercentEq: op = AssignOp::Mod; break;
        case Tok::Question: {
            advance();
            auto c = std::make_unique<CondExpr>();
            c->cond = std::move(lhs);
            c->a = expression();
            expect(Tok::Colon);
            c->b = expression();
            place(c.get(), {c->cond.get(), c->a.get(), c->b.get()});
            return at(std::move(c), line, col);
        }
        default: return lhs;
        }
        if (op == AssignOp::Assign && lhs->kind == ExprKind::Other) {
            // `a && b = v` stores into the temporary that holds the result:
            // both operands are evaluated as usual and the value is v.
            if (auto* logic = dynamic_cast<LogicalExpr*>(lhs.get()); logic && isLvalue(*logic->r)) {
                advance();
                auto c = std::make_unique<CommaExpr>();
                c->items.push_back(std::move(lhs));
                c->items.push_back(expression());
                place(c.get(), {c->items[0].get(), c->items[1].get()});
                return at(std::move(c), line, col);
            }
        }
        if (!isLvalue(*lhs)) error("can't assign expression");
        if (op == AssignOp::NewSlot && (lhs->kind == ExprKind::Local || lhs->kind == ExprKind::Outer))
            error("can't 'create' a local slot");
        advance();
        ExprP rhs = expression();
        auto a = std::make_unique<AssignExpr>(op, std::move(lhs), std::move(rhs));
        place(a.get(), {a->target.get(), a->value.get()});
        return at(std::move(a), line, col);
    }

    static int precedence(Tok t) {
        switch (t) {
        case Tok::OrOr: return 1;
        case Tok::AndAnd:
        case Tok::KwIn: return 2;
        case Tok::Pipe: return 3;
        case Tok::Caret: return 4;
        case Tok::Amp: return 5;
        case Tok::Eq:
        case Tok::Ne: return 6;
        case Tok::Lt:
        case Tok::Le:
        case Tok::Gt:
        case Tok::Ge:
        case Tok::KwInstanceof: return 7;
        case Tok::Shl:
        case Tok::Shr:
        case Tok::UShr: return 8;
        case Tok::Plus:
        case Tok::Minus: return 9;
        case Tok::Star:
        case Tok::Slash:
        case Tok::Percent: return 10;
        default: return -1;
        }
    }

    static BinOp binOp(Tok t) {
        switch (t) {
        case Tok::KwIn: return BinOp::In;
        case Tok::Pipe: return BinOp::BitOr;
        case Tok::Caret: return BinOp::BitXor;
        case Tok::Amp: return BinOp::BitAnd;
        case Tok::Eq: return BinOp::Eq;
        case Tok::Ne: return BinOp::Ne;
        case Tok::Lt: return BinOp::Lt;
        case Tok::Le: return BinOp::Le;
        case Tok::Gt: return BinOp::Gt;
        case Tok::Ge: return BinOp::Ge;
        case Tok::KwInstanceof: return BinOp::InstanceOf;
        case Tok::Shl: return BinOp::Shl;
        case Tok::Shr: return BinOp::Shr;
        case Tok::UShr: return BinOp::UShr;
        case Tok::Plus: return BinOp::Add;
        case Tok::Minus: return BinOp::Sub;
        case Tok::Star: return BinOp::Mul;
        case Tok::Slash: return BinOp::Div;
        default: return BinOp::Mod;
        }
    }

    ExprP binary(int minPrec) {
        ExprP lhs = unary();
        for (;;) {
            int prec = precedence(tok_.kind);
            if (prec < minPrec) return lhs;
            Tok op = tok_.kind;
            int line = tok_.line, col = tok_.col;
            advance();
            ExprP rhs;
            {
                Nest nest(*this);
                rhs = binary(prec + 1);
            }
            if (op == Tok::OrOr || op == Tok::AndAnd) {
                auto e = std::make_unique<LogicalExpr>(op == Tok::AndAnd, std::move(lhs), std::move(rhs));
                place(e.get(), {e->l.get(), e->r.get()});
                lhs = at(std::move(e), line, col);
            } else {
                auto e = std::make_unique<BinaryExpr>(binOp(op), std::move(lhs), std::move(rhs));
                place(e.get(), {e->l.get(), e->r.get()});
                lhs = at(std::move(e), line, col);
            }
        }
    }

    ExprP unary() {
        int line = tok_.line, col = tok_.col;
        UnaryOp op;
        switch (tok_.kind) {
        case Tok::Minus: op = UnaryOp::Neg; break;
        case Tok::Not: op = UnaryOp::Not; break;
        case Tok::Tilde: op = UnaryOp::BitNot; break;
        case Tok::KwTypeof: op = UnaryOp::Typeof; break;
        case Tok::KwClone: op = UnaryOp::Clone; break;
        case Tok::PlusPlus:
        case Tok::MinusMinus: {
            int delta = tok_.kind == Tok::PlusPlus ? 1 : -1;
            advance();
            Nest nest(*this);
            ExprP target = unary();
            if (!isLvalue(*target)) error("can't '++' or '--' an expression");
            auto e = std::make_unique<IncDecExpr>(std::move(target), delta, true);
            place(e.get(), {e->target.get()});
            return at(std::move(e), line, col);
        }
        case Tok::KwDelete: {
            advance();
            Nest nest(*this);
            ExprP target = unary();
            if (target->kind == ExprKind::Local || target->kind == ExprKind::Outer) error("cannot delete a local");
            if (!isLvalue(*target)) error("can't delete an expression");
            auto e = std::make_unique<DeleteExpr>(std::move(target));
            place(e.get(), {e->target.get()});
            return at(std::move(e), line, col);
        }
        case Tok::KwResume: error("generators are not supported");
        default: return postfix(primary());
        }
        advance();
        Nest nest(*this);
        ExprP operand = unary();
        if (op == UnaryOp::Neg && operand->kind == ExprKind::Other) {
            if (auto* lit = dynamic_cast<LiteralExpr*>(operand.get())) {
                if (lit->v.type == Type::Integer) {
                    lit->v.i = int32_t(0u - uint32_t(lit->v.i));
                    return operand;
                }
                if (lit->v.type == Type::Float) {
                    lit->v.f = -lit->v.f;
                    return operand;
                }
            }
        }
        auto e = std::make_unique<UnaryExpr>(op, std::move(operand));
        place(e.get(), {e->e.get()});
        return at(std::move(e), line, col);
    }

    ExprP postfix(ExprP e) {
        for (;;) {
            int line = tok_.line, col = tok_.col;
            switch (tok_.kind) {
            case Tok::Dot: {
                advance();
                if (tok_.kind == Tok::KwParent) {
                    advance();
                    auto p = std::make_unique<ParentExpr>(std::move(e));
                    place(p.get(), {p->obj.get()});
                    e = at(std::move(p), line, col);
                    break;
                }
                std::string name = expectIdentifier();
                // Enum members are constants: the same value however often the
                // script is compiled or run.
                if (auto* lit = dynamic_cast<LiteralExpr*>(e.get()); lit && lit->v.isTable()) {
                    const Value* member = lit->v.table()->map.find(str(name));
                    if (!member) error("invalid enum member '" + name + "'");
                    e = at(std::make_unique<LiteralExpr>(*member), line, col);
                    break;
                }
                auto ix = std::make_unique<IndexExpr>(std::move(e), literal(str(name)));
                place(ix.get(), {ix->obj.get()});
                e = at(std::move(ix), line, col);
                break;
            }
            case Tok::LBracket: {
                advance();
                ExprP key = commaExpr();
                expect(Tok::RBracket);
                auto ix = std::make_unique<IndexExpr>(std::move(e), std::move(key));
                place(ix.get(), {ix->obj.get(), ix->key.get()});
                e = at(std::move(ix), line, col);
                break;
            }
            case Tok::LParen: {
                advance();
                auto c = std::make_unique<CallExpr>();
                c->callee = std::move(e);
                int h = c->callee->height;
                while (tok_.kind != Tok::RParen) {
                    c->args.push_back(expression());
                    h = std::max(h, c->args.back()->height);
                    if (tok_.kind == Tok::Comma) advance();  // the comma is optional
                    else if (tok_.kind == Tok::End) expected(")");
                }
                advance();
                c->height = h + 1;
                if (c->height > kMaxExprHeight) error("expression too complex");
                e = at(std::move(c), line, col);
                break;
            }
            case Tok::PlusPlus:
            case Tok::MinusMinus: {
                if (tok_.newlineBefore) return e;
                if (!isLvalue(*e)) error("can't '++' or '--' an expression");
                int delta = tok_.kind == Tok::PlusPlus ? 1 : -1;
                advance();
                auto p = std::make_unique<IncDecExpr>(std::move(e), delta, false);
                place(p.get(), {p->target.get()});
                return at(std::move(p), line, col);
            }
            default: return e;
            }
        }
    }

    ExprP primary() {
        Nest nest(*this);
        int line = tok_.line, col = tok_.col;
        switch (tok_.kind) {
        case Tok::Integer: {
            ExprP e = literal(Value::integer(tok_.ival));
            advance();
            return e;
        }
        case Tok::Float: {
            ExprP e = literal(Value::real(tok_.fval));
            advance();
            return e;
        }
        case Tok::String: {
            ExprP e = literal(str(tok_.text));
            advance();
            return e;
        }
        case Tok::KwNull: advance(); return literal(Value());
        case Tok::KwTrue: advance(); return literal(Value::boolean(true));
        case Tok::KwFalse: advance(); return literal(Value::boolean(false));
        case Tok::KwThis: advance(); return at(std::make_unique<ThisExpr>(), line, col);
        case Tok::Identifier:
        case Tok::KwConstructor: {
            std::string name = expectIdentifier();
            return resolveName(name, line, col);
        }
        case Tok::DoubleColon: {
            advance();
            std::string name = expectIdentifier();
            return at(std::make_unique<RootExpr>(str(name)), line, col);
        }
        case Tok::LParen: {
            advance();
            ExprP e = commaExpr();
            expect(Tok::RParen);
            return e;
        }
        case Tok::LBracket: {
            advance();
            auto a = std::make_unique<ArrayExpr>();
            int h = 0;
            while (tok_.kind != Tok::RBracket) {
                a->items.push_back(expression());
                h = std::max(h, a->items.back()->height);
                if (tok_.kind == Tok::Comma) advance();  // the comma is optional
                else if (tok_.kind == Tok::End) expected("]");
            }
            advance();
            a->height = h + 1;
            if (a->height > kMaxExprHeight) error("expression too complex");
            return at(std::move(a), line, col);
        }
        case Tok::LBrace: {
            advance();
            return tableBody(Tok::RBrace, line, col);
        }
        case Tok::KwFunction: {
            advance();
            return functionExpr("unnamed", line);
        }
        case Tok::KwClass: {
            advance();
            return classBody(line, col);
        }
        case Tok::KwVargc: advance(); return at(std::make_unique<VargcExpr>(), line, col);
        case Tok::KwVargv: {
            advance();
            expect(Tok::LBracket);
            ExprP idx = commaExpr();
            expect(Tok::RBracket);
            auto v = std::make_unique<VargvExpr>(std::move(idx));
            place(v.get(), {v->index.get()});
            return at(std::move(v), line, col);
        }
        case Tok::KwDelegate: {
            advance();
            auto d = std::make_unique<DelegateExpr>();
            d->delegate = binary(1);
            expect(Tok::Colon);
            d->table = binary(1);
            place(d.get(), {d->delegate.get(), d->table.get()});
            return at(std::move(d), line, col);
        }
        default: error("expression expected");
        }
    }

    ExprP tableBody(Tok close, int line, int col) {
        auto t = std::make_unique<TableExpr>();
        int h = 0;
        while (tok_.kind != close) {
            int kline = tok_.line;
            ExprP key, value;
            if (tok_.kind == Tok::KwFunction || tok_.kind == Tok::KwConstructor) {
                if (tok_.kind == Tok::KwFunction) advance();
                std::string name = expectIdentifier();
                key = literal(str(name));
                value = functionExpr(name, kline);
            } else if (tok_.kind == Tok::LBracket) {
                advance();
                key = commaExpr();
                expect(Tok::RBracket);
                expect(Tok::Assign);
                value = expression();
            } else {
                std::string name = expectIdentifier();
                key = literal(str(name));
                expect(Tok::Assign);
                value = expression();
            }
            h = std::max({h, key->height, value->height});
            t->slots.emplace_back(std::move(key), std::move(value));
            if (tok_.kind == Tok::Comma) advance();
        }
        advance();
        t->height = h + 1;
        if (t->height > kMaxExprHeight) error("expression too complex");
        return at(std::move(t), line, col);
    }

    ExprP functionExpr(const std::string& name, int line) {
        FuncProto* p = newProto(name, line);
        auto fe = std::make_unique<FuncExpr>();
        fe->proto = p;
        fe->line = line;
        expect(Tok::LParen);
        std::vector<std::string> params;
        while (tok_.kind != Tok::RParen) {
            if (tok_.kind == Tok::Ellipsis) {
                advance();
                p->varargs = true;
                if (tok_.kind != Tok::RParen) expected(")");
                break;
            }
            params.push_back(expectIdentifier());
            if (tok_.kind == Tok::Assign) {
                advance();
                p->defaults.push_back(expression());  // evaluated where the function is made
            } else if (!p->defaults.empty()) {
                expected("=");
            }
            if (tok_.kind == Tok::Comma) advance();
            else if (tok_.kind != Tok::RParen) expected(")");
        }
        advance();
        p->nparams = int(params.size());
        std::vector<std::string> outerNames;
        if (tok_.kind == Tok::Colon) {
            advance();
            expect(Tok::LParen);
            while (tok_.kind != Tok::RParen) {
                int oline = tok_.line, ocol = tok_.col;
                std::string oname = expectIdentifier();
                ExprP src = resolveName(oname, oline, ocol);
                OuterCapture cap{OuterCapture::FromSymbol, 0, Value()};
                if (src->kind == ExprKind::Local) {
                    cap.kind = OuterCapture::FromLocal;
                    cap.index = static_cast<LocalExpr*>(src.get())->slot;
                } else if (src->kind == ExprKind::Outer) {
                    cap.kind = OuterCapture::FromOuter;
                    cap.index = static_cast<OuterExpr*>(src.get())->index;
                } else {
                    cap.name = str(oname);
                }
                p->outers.push_back(std::move(cap));
                outerNames.push_back(oname);
                if (tok_.kind == Tok::Comma) advance();
                else if (tok_.kind != Tok::RParen) expected(")");
            }
            advance();
        }
        FuncState fs;
        fs.parent = fs_;
        fs.proto = p;
        fs.outerNames = std::move(outerNames);
        Enter enter(*this, fs);
        for (const std::string& param : params) declareLocal(param);
        p->body = statement();
        if (!p->body) p->body = std::make_unique<BlockStmt>();
        finishProto(fs);
        return fe;
    }

    ExprP classBody(int line, int col) {
        auto c = std::make_unique<ClassExpr>();
        if (tok_.kind == Tok::KwExtends) {
            advance();
            c->base = postfix(primary());
        }
        if (tok_.kind == Tok::AttrOpen) {
            int aline = tok_.line, acol = tok_.col;
            advance();
            c->attrs = tableBody(Tok::AttrClose, aline, acol);
        }
        expect(Tok::LBrace);
        while (tok_.kind != Tok::RBrace) {
            ClassMemberDecl m;
            if (tok_.kind == Tok::AttrOpen) {
                int aline = tok_.line, acol = tok_.col;
                advance();
                m.attrs = tableBody(Tok::AttrClose, aline, acol);
            }
            if (tok_.kind == Tok::KwStatic) {
                m.isStatic = true;
                advance();
            }
            int mline = tok_.line;
            if (tok_.kind == Tok::KwFunction) {
                advance();
                std::string name = expectIdentifier();
                m.key = literal(str(name));
                m.value = functionExpr(name, mline);
            } else if (tok_.kind == Tok::KwConstructor) {
                advance();
                m.key = literal(str("constructor"));
                m.value = functionExpr("constructor", mline);
            } else if (tok_.kind == Tok::LBracket) {
                advance();
                m.key = commaExpr();
                expect(Tok::RBracket);
                expect(Tok::Assign);
                m.value = expression();
            } else if (tok_.kind == Tok::Identifier) {
                std::string name = expectIdentifier();
                m.key = literal(str(name));
                expect(Tok::Assign);
                m.value = expression();
            } else if (tok_.kind == Tok::End) {
                expected("}");
            } else {
                expected("IDENTIFIER");
            }
            c->members.push_back(std::move(m));
            if (tok_.kind == Tok::Semicolon || tok_.kind == Tok::Comma) advance();
        }
        advance();
        return at(std::move(c), line, col);
    }

    VM& vm_;
    Lexer lex_;
    std::string source_;
    Token tok_;
    Script* script_ = nullptr;
    FuncState* fs_ = nullptr;
    int nesting_ = 0;
    std::unordered_map<std::string, Value> strings_;
};

}  // namespace

std::shared_ptr<const Script> compileScript(VM& vm, std::string_view src, const std::string& sourceName) {
    Parser parser(vm, src, sourceName);
    return parser.run();
}

void reportCompileError(VM& vm, const std::string& message, const std::string& source, int line, int col,
                        bool callHandler) {
    std::string text = source + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " + message;
    vm.lastError = Value(vm.heap.make<String>(text));
    if (callHandler && vm.compilerError) vm.compilerError(&vm, message.c_str(), source.c_str(), line, col);
}

}  // namespace sq
