// Small scripts and what they must print, grouped by language area.
#include "ScriptRunner.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* script;
    const char* output;
};

void expectOutputs(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        ScriptRun r = runScript(c.script);
        EXPECT_TRUE(r.ok) << c.script << "\n  error: " << r.error;
        EXPECT_EQ(r.out, c.output) << c.script;
    }
}

struct ErrorCase {
    const char* script;
    const char* error;  // the last error text must contain this
};

void expectErrors(const std::vector<ErrorCase>& cases, bool atCompile) {
    for (const ErrorCase& c : cases) {
        ScriptRun r = runScript(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_EQ(r.compiled, !atCompile) << c.script << "\n  error: " << r.error;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.script << "\n  error: " << r.error;
    }
}

TEST(SquirrelLanguage, IntegerArithmeticIs32BitWithTruncatingDivision) {
    expectOutputs({
        {"print(7 / 2)", "3"},
        {"print(-7 / 2)", "-3"},
        {"print(-7 % 3)", "-1"},
        {"print(7 % -3)", "1"},
        {"print(0x7fffffff + 1)", "-2147483648"},
        {"print(-2147483647 - 2)", "2147483647"},
        {"print(65536 * 65536)", "0"},
        {"print(1 << 33)", "2"},
        {"print(-16 >> 2)", "-4"},
        {"print(-1 >>> 28)", "15"},
        {"print(5 & 3 | 8 ^ 1)", "9"},
        {"print(~0)", "-1"},
        {"print(0x10 + 010 + 'A')", "89"},
        {"print(-2147483647 - 1 / -1)", "-2147483646"},
        {"local m = -2147483647 - 1; print(m / -1); print(m % -1)", "-21474836480"},
    });
}

TEST(SquirrelLanguage, FloatsAreSinglePrecisionAndPrintLikePercentG) {
    expectOutputs({
        {"print(7.0 / 2)", "3.5"},
        {"print(1 / 3.0)", "0.333333"},
        {"print(3.0)", "3"},
        {"print(2.5e3)", "2500"},
        {"print(1.0e10)", "1e+10"},
        {"print(0.1 + 0.2)", "0.3"},
        {"print(16777216.0 + 1.0 == 16777216.0)", "true"},
        {"print(1.0 / 0)", "inf"},
        {"print(7.5 % 2)", "1.5"},
        {"print(1 == 1.0)", "true"},
        {"print(2 < 2.5)", "true"},
        {"print(-0.5 * 4)", "-2"},
    });
}

TEST(SquirrelLanguage, StringsAreByteStringsWithConcatenation) {
    expectOutputs({
        {"print(\"a\" + 1 + 2)", "a12"},
        {"print(1 + 2 + \"a\")", "3a"},
        {"print(\"x\" + 1.5 + null + true)", "x1.5(null : 0x00000000)true"},
        {"print(\"tab\\there\\x41\\\\\")", "tab\thereA\\"},
        {"print(@\"say \"\"hi\"\"\n\\n\")", "say \"hi\"\n\\n"},
        {"local s = \"Hello World\"; print(s.len() + \" \" + s.slice(6) + s.slice(-5, -3) + s.find(\"o\") + s.find(\"o\", 5) + s.find(\"zz\"))",
         "11 WorldWo47(null : 0x00000000)"},
        {"print(\"MiXed\".tolower() + \"MiXed\".toupper())", "mixedMIXED"},
        {"print(\"42\".tointeger() + 1); print(\"2.5\".tofloat() * 2)", "435"},
        {"print(\"abc\"[1])", "98"},
        {"print(\"\\x82\\xa0\".len())", "2"},
        {"print(\"b\" > \"a\"); print(\"abc\" == \"ab\" + \"c\")", "truetrue"},
        {"print((65).tochar() + 3.7.tointeger() + (3).tofloat() + (2).tostring())", "A332"},
    });
}

TEST(SquirrelLanguage, ShiftJisBytesPassThroughStringLiterals) {
    // "あい" in Shift-JIS, written as raw bytes in the script text.
    ScriptRun r = runScript("local s = \"\x82\xa0\x82\xa2\"; print(s.len() + \":\" + s)");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.out, "4:\x82\xa0\x82\xa2");
}

TEST(SquirrelLanguage, TruthAndLogicalOperators) {
    expectOutputs({
        {"if (\"\") print(\"t\"); if ([]) print(\"t\"); if (0.0) print(\"x\"); if (null) print(\"x\")", "tt"},
        {"print(null || \"d\"); print(1 && 2); print(0 && 2); print(!0)", "d20true"},
        {"print(null < 1); print(1 > null)", "truetrue"},
        {"local a = 1 ? \"y\" : \"n\"; print(a)", "y"},
        {"local i = 0; local f = function() { ::count <- 1; return true; }; print(false && f()); print(\"count\" in getroottable())",
         "falsefalse"},
    });
}

TEST(SquirrelLanguage, LocalsControlFlowAndLoops) {
    expectOutputs({
        {"local s = 0; for (local i = 0; i < 10; i++) { if (i % 2) continue; s += i; } print(s)", "20"},
        {"local i = 0; while (true) { if (++i > 4) break; } print(i)", "5"},
        {"local i = 10; do { i--; } while (i > 3); print(i)", "3"},
        {"local n = 0; for (local i = 0, j = 5; i < j; i++, j--) n++; print(n)", "3"},
        {"for (local i = 0; i < 3; i++) for (local j = 0; j < 3; j++) { if (j == 1) break; print(i + \"\" + j + \" \") }",
         "00 10 20 "},
        {"local x = 1; { local x = 2; print(x); } print(x)", "21"},
        {"if (1 > 2) print(\"a\"); else if (2 > 3) print(\"b\"); else print(\"c\")", "c"},
        {"local a = 1\nlocal b = 2\nprint(a +\nb)", "3"},
    });
}

TEST(SquirrelLanguage, SwitchFallsThroughUntilBreak) {
    const char* f =
        "function f(x) { local s = \"\"; switch (x) { case 1: s += \"one \"; case 2: s += \"two \"; break; "
        "case \"s\": s += \"str \"; break; default: s += \"def\"; } return s; }\n";
    expectOutputs({
        {(std::string(f) + "print(f(1))").c_str(), "one two "},
        {(std::string(f) + "print(f(2))").c_str(), "two "},
        {(std::string(f) + "print(f(\"s\"))").c_str(), "str "},
        {(std::string(f) + "print(f(9))").c_str(), "def"},
        {(std::string(f) + "print(f(2.0))").c_str(), "two "},
        {"for (local i = 0; i < 3; i++) { switch (i) { case 1: continue; } print(i) }", "02"},
    });
}

TEST(SquirrelLanguage, TablesSlotsDeleteInAndIteration) {
    expectOutputs({
        {"local t = {a = 1, b = 2}; t.c <- 3; t.a = 10; print(t.a + t.b + t.c + \" \" + t.len())", "15 3"},
        {"local t = {}; t[\"k\"] <- 1; t[5] <- \"five\"; print(t.k + t[5])", "1five"},
        {"local t = {a = 1}; print(\"a\" in t); print(\"b\" in t); print(delete t.a); print(\"a\" in t)",
         "truefalse1false"},
        {"local t = {z = 1, a = 2, m = 3}; foreach (k, v in t) print(k + v)", "z1a2m3"},
        {"local t = {x = 1, function get() { return x; }}; print(t.get())", "1"},
        {"local t = {[1 + 1] = \"two\"}; print(t[2])", "two"},
        {"local t = {a = 1}; print(t.rawget(\"a\")); t.rawset(\"b\", 2); print(t.rawin(\"b\")); t.clear(); print(t.len())",
         "1true0"},
        {"g <- 5; print(::g); ::g = 6; print(g)", "56"},
        {"local t = {a = 1}; local u = clone t; u.a = 2; print(t.a + \"\" + u.a)", "12"},
    });
}

TEST(SquirrelLanguage, ArraysAndTheirMethods) {
    expectOutputs({
        {"local a = [1, 2, 3]; a.append(4); a.push(5); print(a.len() + \" \" + a.top() + \" \" + a.pop() + \" \" + a.len())",
         "5 5 5 4"},
        {"local a = [3, 1, 2]; a.sort(); foreach (v in a) print(v)", "123"},
        {"local a = [3, 1, 2]; a.sort(function(x, y) { return y - x; }); foreach (i, v in a) print(i + \"=\" + v + \" \")",
         "0=3 1=2 2=1 "},
        {"local a = [1, 2, 3, 4]; a.reverse(); print(a[0]); a.insert(1, 9); print(a[1]); print(a.remove(0)); print(a.len())",
         "4944"},
        {"local a = [0, 1, 2, 3, 4]; local s = a.slice(1, -1); print(s.len() + \":\" + s[0] + s[2])", "3:13"},
        {"local a = array(3, 7); a.resize(5); print(a[2] + \" \" + a[4]); a.extend([1, 2]); print(a.len())", "7 (null : 0x00000000)7"},
        {"local a = [1, \"x\", [2]]; print(typeof a[2] + a[2][0])", "array2"},
        {"local a = []; a.clear(); a.resize(2, 0); a[1] = 5; print(a[0] + a[1])", "5"},
        {"local a = [1, 2]; local b = clone a; b[0] = 9; print(a[0])", "1"},
    });
}

TEST(SquirrelLanguage, FunctionsDefaultsVarargsAndFreeVariables) {
    expectOutputs({
        {"function fib(n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); } print(fib(15))", "610"},
        {"function f(a, b = 10) { return a + b; } print(f(1)); print(f(1, 2))", "113"},
        {"function f(a, ...) { local s = a; for (local i = 0; i < vargc; i++) s += vargv[i]; return s; } print(f(1, 2, 3)); print(f(5))",
         "65"},
        // Free variables are copies taken when the function is made.
        {"local x = 1; local f = function() : (x) { return x; }; x = 2; print(f())", "1"},
        {"local a = 2, b = 3; local f = function(c) : (a, b) { return a * b * c; }; print(f(4))", "24"},
        {"local f = function() { return this.v; }; local t = {v = 7}; print(f.call(t)); print(f.bindenv(t)())", "77"},
        {"local f = function(a, b) { return a - b; }; print(f.acall([null, 5, 3]))", "2"},
        {"function outer() { function inner() { return \"in\"; } return inner(); } print(outer())", "in"},
        {"local t = {}; function t::m() { return 3; } print(t.m())", "3"},
        {"function f() {} print(f())", "(null : 0x00000000)"},
        {"function depth(n) { return n == 0 ? 0 : depth(n - 1) + 1; } print(depth(400))", "400"},
    });
}

TEST(SquirrelLanguage, ClassesInheritanceAndInstances) {
    expectOutputs({
        {"class A { x = 1; constructor(v) { x = v; } function get() { return x; } }\n"
         "class B extends A { y = 0; constructor(v) { A.constructor(v); y = v * 2; } function get() { return A.get() + y; } }\n"
         "local b = B(5); print(b.get()); print(b instanceof A); print(b instanceof B); print(A(1) instanceof B)",
         "15truetruefalse"},
        {"class C { static count = 3; function f() { return count; } } print(C().f()); print(C.count)", "33"},
        {"class P { n = 0; } local p = P(); local q = P(); p.n = 4; print(q.n); print(typeof p); print(typeof P)",
         "0instanceclass"},
        {"class K { v = 1; function _cloned(o) { v = o.v + 100; } } local k = K(); local j = clone k; print(j.v)", "101"},
        {"class Base { function who() { return \"base\"; } } class Der extends Base {} print(Der().who()); print(Der.parent == Base)",
         "basetrue"},
        {"class G { constructor() {} } local g = G(); print(g.getclass() == G)", "true"},
        {"class F { a = 1; b = 2; function _nexti(i) { return i == null ? \"a\" : i == \"a\" ? \"b\" : null; } }\n"
         "local n = 0; foreach (k, v in F()) n += v; print(n)",
         "3"},
        {"class At </ name = \"at\" /> { </ range = 5 /> x = 1; y = 2 }\n"
         "print(At.getattributes(null).name + At.getattributes(\"x\").range + At.getattributes(\"y\"))",
         "at5(null : 0x00000000)"},
        {"class Hooked { function _inherited(a) { ::child <- this; } function _newmember(k, v, a, s) { ::added <- k; } }\n"
         "class Kid extends Hooked { z = 1 } print(added + (\"z\" in Kid) + (child == Kid))",
         "zfalsetrue"},
    });
}

TEST(SquirrelLanguage, MetamethodsOnClassesAndDelegates) {
    expectOutputs({
        {"class V { x = 0; constructor(a) { x = a; } function _add(o) { return V(x + o.x); } function _sub(o) { return V(x - o.x); }"
         " function _mul(o) { return V(x * o); } function _unm() { return V(-x); } function _tostring() { return \"V\" + x; } }\n"
         "print((V(1) + V(2)).x); print((V(5) - V(2)).x); print((V(2) * 3).x); print((-V(4)).x); print(V(9).tostring())",
         "336-4V9"},
        {"class N { v = 0; constructor(a) { v = a; } function _cmp(o) { return v - o.v; } } print(N(1) < N(2)); print(N(3) >= N(2))",
         "truetrue"},
        {"class D { function _get(k) { return \"got \" + k; } function _set(k, v) { ::last <- k + \"=\" + v; } }\n"
         "local d = D(); print(d.foo); d.bar = 1; print(last)",
         "got foobar=1"},
        {"class Fn { function _call(self, a) { return a * 2; } } local f = Fn(); print(f(21))", "42"},
        {"class Lazy { function _get(k) { if (k == \"magic\") return 1; throw null; } function f() { return magic + typeof print; } }\n"
         "print(Lazy().f()); try { Lazy().other; } catch (e) { print(\" \" + e); }",
         "1function the index 'other' does not exist"},
        {"class T { function _typeof() { return \"custom\"; } } print(typeof T())", "custom"},
        {"local d = {x = 5}; local t = delegate d : {y = 1}; print(t.x + t.y); print(t.parent == d)", "6true"},
        {"local d = {function _get(k) { return k + \"!\"; }}; local t = delegate d : {}; print(t.hey)", "hey!"},
        {"local d = {function _newslot(k, v) { ::seen <- k; }}; local t = delegate d : {}; t.q <- 1; print(seen); print(\"q\" in t)",
         "qfalse"},
        {"class C { function _nexti(i) { if (i == null) return 0; if (i < 2) return i + 1; return null; } function _get(i) { return i * 10; } }\n"
         "foreach (k, v in C()) print(k + \":\" + v + \" \")",
         "0:0 1:10 2:20 "},
    });
}

TEST(SquirrelLanguage, ExceptionsCarryAnyValue) {
    expectOutputs({
        {"try { throw \"boom\"; } catch (e) { print(\"caught \" + e); }", "caught boom"},
        {"try { throw {code = 3}; } catch (e) { print(e.code); }", "3"},
        {"try { local x = nope; } catch (e) { print(e); }", "the index 'nope' does not exist"},
        {"try { local a = [1]; a[5]; } catch (e) { print(e); }", "the index '5' does not exist"},
        {"try { 1 / 0; } catch (e) { print(e); }", "division by zero"},
        {"try { 1 % 0; } catch (e) { print(e); }", "modulo by zero"},
        {"function f() { throw \"inner\"; } try { f(); } catch (e) { print(e); } print(\" after\")", "inner after"},
        {"function r(n) { return 1 + r(n + 1); } try { r(0); } catch (e) { print(e); }", "stack overflow"},
        {"local n = 0; for (local i = 0; i < 3; i++) { try { if (i == 1) throw i; n += 10; } catch (e) { n += e; } } print(n)",
         "21"},
    });
}

TEST(SquirrelLanguage, ConstEnumTypeofCloneAndRoot) {
    expectOutputs({
        {"const LIMIT = 5; print(LIMIT * 2)", "10"},
        {"enum Color { Red, Green = 5, Blue } print(Color.Red + \" \" + Color.Green + \" \" + Color.Blue)", "0 5 1"},
        {"enum Mode { Walk = \"w\", Fast = 2.5 } print(Mode.Walk + Mode.Fast)", "w2.5"},
        {"print(typeof null + typeof 1 + typeof 1.0 + typeof true + typeof \"\" + typeof {} + typeof [] + typeof print)",
         "nullintegerfloatboolstringtablearrayfunction"},
        {"print(type(1)); print(type(clone [5]))", "integerarray"},
        {"local print = 1; ::print(\"root\")", "root"},
        {"print(getroottable() == ::getroottable())", "true"},
        {"local t = compilestring(\"return 1 + 2\"); print(t())", "3"},
        {"/* block\ncomment */ print(1) // line comment", "1"},
    });
}

TEST(SquirrelLanguage, RunTimeErrorsFailTheCallWithAClearMessage) {
    expectErrors(
        {
            {"local x = nope;", "the index 'nope' does not exist"},
            {"local t = {}; t.missing = 1;", "the index 'missing' does not exist"},
            {"local x = 5; x();", "attempt to call 'integer'"},
            {"local t = {} + 1;", "arith op + on between 'table' and 'integer'"},
            {"print(1 < \"a\")", "comparsion between '1' and 'a'"},
            {"print(1.5 & 1)", "bitwise op between 'float' and 'integer'"},
            {"function f(a, b) {} f(1)", "wrong number of parameters"},
            {"function f(a) {} f(1, 2)", "wrong number of parameters"},
            {"function r() { return [r()]; } r()", "stack overflow"},
            {"throw \"custom\"", "custom"},
            {"class A { x = 1 } A(); A.y <- 2", "trying to modify a class that has already been instantiated"},
            {"class A { x = 1 } A().z <- 2", "class instances do not support the new slot operator"},
            {"local a = [1]; a[3] = 1", "the index '3' does not exist"},
            {"local t = null; t.x", "the index 'x' does not exist"},
            {"print(vargv[0])", "vargv index out of range"},
            {"local x = [].pop()", "empty array"},
            {"local t = {}; t.len.call(5)", "wrong type of 'this'"},
            {"local t = {}; local u = delegate t : {}; delegate u : t", "delegate cycle detected"},
            {"class A extends 5 {}", "trying to inherit from a integer"},
            {"print(\"abc\".slice(2, 1))", "wrong indexes"},
        },
        false);
}

TEST(SquirrelLanguage, SyntaxErrorsNameLineColumnAndWhatWasExpected) {
    expectErrors(
        {
            {"local x = ;", "test:1:11: expression expected"},
            {"print(1\n", "test:2:1: expected ')'"},
            {"if (1) {\n  print(2)\n", "test:3:1: expected '}'"},
            {"local a = 1 local b = 2", "test:1:13: end of statement expected"},
            {"print(\"abc", "unfinished string"},
            {"print(\"a\nb\")", "newline in a constant"},
            {"local s = \"\\q\"", "unrecognised escaper char"},
            {"print(1e5)", "invalid numeric format"},
            {"x = 0x123456789", "too many digits for an Hex number"},
            {"break", "'break' has to be in a loop block"},
            {"local x = 1; x <- 2", "can't 'create' a local slot"},
            {"1 + 2 = 3", "can't assign expression"},
            {"/* open", "missing \"*/\" in comment"},
            {"local c = ''", "empty constant"},
            {"function f(a = 1, b) {}", "expected '='"},
            {"local x = $", "unexpected character"},
            {"yield 1", "generators are not supported"},
            {"enum E { A } print(E.B)", "invalid enum member 'B'"},
        },
        true);
}

TEST(SquirrelLanguage, BareNamesResolveThroughThisThenTheRootTable) {
    expectOutputs({
        {"x <- 1; local t = {x = 2, function f() { return x + ::x; }}; print(t.f())", "3"},
        {"x <- 1; local t = {function f() { return x; }}; print(t.f())", "1"},
        // Assigning a name `this` lacks goes to the root table, as reading it would.
        {"x <- 1; local t = {function f() { x = 5; x += 1; x++; }}; t.f(); print(x)", "7"},
        {"g <- 0; class A { v = 1; function f() { v = 2; g = 3; } } local a = A(); a.f(); print(a.v + \" \" + g)", "2 3"},
        {"x <- 0; local t = {x = 1, function f() { x = 7; }}; t.f(); print(t.x + \" \" + x)", "7 0"},
        // `<-` on a bare name creates the slot in `this`.
        {"local t = {function f() { y <- 5; }}; t.f(); print(t.y); print(\"y\" in getroottable())", "5false"},
        {"class A { function f() { return typeof print; } } print(A().f())", "function"},
    });
    expectErrors({{"local t = {function f() { nope = 5; }}; t.f()", "the index 'nope' does not exist"}}, false);
}

TEST(SquirrelLanguage, OuterLocalsAreSeenOnlyThroughTheFreeVariableList) {
    expectOutputs({
        {"local n = 3; local f = function() : (n) { return n; }; print(f())", "3"},
        {"function mk() { local y = 4; return function() : (y) { return y; }; } print(mk()())", "4"},
        {"g <- 1; local f = function() : (g) { return g; }; g = 2; print(f())", "1"},
    });
    expectErrors(
        {
            {"local x = 1; local f = function() { return x; }; f()", "the index 'x' does not exist"},
            {"function outer() { local l = 3; function inner() { return l; } return inner(); } outer()",
             "the index 'l' does not exist"},
        },
        false);
}

TEST(SquirrelLanguage, OperatorPrecedenceAndAssociativity) {
    expectOutputs({
        {"print(1 + 2 * 3 - 4 / 2)", "5"},
        {"print(1 + 2 << 1); print(1 << 2 + 1)", "68"},
        {"print(6 & 3 ^ 1 | 8)", "11"},
        {"print(10 - 2 - 3); print(64 / 4 / 2); print(3 % 2 * 4)", "584"},
        {"print(typeof 1 == \"integer\"); print(!1 == false)", "truetrue"},
        {"print(1 < 2 == true); print(-2 + 3 * -1); print(- -3); print(~5 + 1)", "true-53-5"},
        {"print(1 | 2 && 0); print(false || 1 && 0); print(\"a\" in {a = 1} && true)", "00true"},
        {"print(1 ? 2 ? 3 : 4 : 5); print(0 ? 1 : 0 ? 2 : 3)", "33"},
        {"local a; local b; a = b = 3; print(a + b)", "6"},
        {"local x = (1, 2); print(x); local n = 0; for (local i = 0; i < 3; i++, n += 10); print(n)", "230"},
        {"local i = 5; print(i++ + ++i); print(i)", "127"},
        {"local a = [1, 2]; local i = 0; a[i++] = 9; a[1] += 5; print(a[0] + \" \" + a[1] + \" \" + i)", "9 7 1"},
        {"local t = {n = 1}; t.n++; ++t.n; t.n *= 3; t.n -= 1; t.n /= 2; t.n %= 3; print(t.n)", "1"},
        {"local t = {a = 1}; print(\"a\" in t ? \"y\" : \"n\")", "y"},
        {"local s = \"a\"; s += 1; s += 2.5; print(s)", "a12.5"},
    });
}

TEST(SquirrelLanguage, ElseMayFollowAOneLineBodyOnTheSameLine) {
    expectOutputs({
        {"if (0) print(1) else print(2)", "2"},
        {"if (0) print(1) else if (1) print(3) else print(2)", "3"},
        {"function f(x) { if (x) return else return 5 } print(f(0))", "5"},
    });
    expectErrors({{"print(1) else print(2)", "expression expected"}}, true);
}

TEST(SquirrelLanguage, ForeachOverStringsClassesAndBadValues) {
    expectOutputs({
        {"foreach (i, c in \"ab\") print(i + \":\" + c + \" \")", "0:97 1:98 "},
        {"foreach (c in \"\\x82\") print(c)", "-126"},
        {"class A { a = 1; static s = 2; function f() {} } local n = 0; foreach (k, v in A) n++; print(n)", "3"},
        {"local a = [1, 2]; foreach (v in a) { a.push(3); if (a.len() > 5) break; } print(a.len())", "6"},
    });
    expectErrors({{"foreach (k, v in null) print(1)", "cannot iterate null"}, {"foreach (v in 5) print(1)", "cannot iterate integer"}},
                 false);
}

TEST(SquirrelLanguage, NumberAndBoolDefaultDelegates) {
    expectOutputs({
        {"print((3.9).tointeger() + \" \" + (-3.9).tointeger() + \" \" + (2).tofloat() / 4)", "3 -3 0.5"},
        {"print(true.tostring() + true.tointeger() + false.tofloat() + typeof true.tofloat())", "true10float"},
        {"print(65.7.tochar() + (256 + 66).tochar())", "AB"},
        {"print((1.0).tostring() + \" \" + (0.1).tostring() + \" \" + (123456789.0).tostring() + \" \" + 1.5e-5)",
         "1 0.1 1.23457e+08 1.5e-05"},
        {"print((1.0 / 0).tointeger() + \" \" + (-1.0 / 0).tointeger())", "-2147483648 -2147483648"},
    });
}

TEST(SquirrelLanguage, StringConversionsReadTheLeadingNumber) {
    expectOutputs({
        {"print(\"12abc\".tointeger() + \" \" + \" 5\".tointeger() + \" \" + \"-3\".tointeger())", "12 5 -3"},
        {"print(\"2.75\".tointeger() + \" \" + \"2.5x\".tofloat() + \" \" + \"1e3\".tofloat() + \" \" + typeof \"7\".tofloat())",
         "2 2.5 1 float"},
        {"print(\"3000000000\".tointeger() + \" \" + \"-3000000000\".tointeger())", "2147483647 -2147483648"},
    });
    expectErrors({{"print(\"abc\".tointeger())", "cannot convert the string"}, {"print(\"\".tofloat())", "cannot convert the string"}},
                 false);
}

TEST(SquirrelLanguage, ContainerDefaultDelegatesAtTheirEdges) {
    expectOutputs({
        {"local a = [1, 2]; a.insert(2, 3); print(a.len() + \" \" + a.top())", "3 3"},
        {"local a = [1, 2, 3]; a.resize(1); print(a.len()); a.resize(3, \"z\"); print(a[2])", "1z"},
        {"local a = [1, 2, 3]; print(a.slice(1).len() + \" \" + a.slice(0, 0).len() + \" \" + a.slice(-2)[0])", "2 0 2"},
        {"local a = [1, 2, 3]; a.extend(a); print(a.len())", "6"},
        {"print(typeof [2, 1].sort() + typeof [1].append(2) + typeof [].tostring())", "nullnullstring"},
        {"print(\"abc\".slice(0, 3) + \"abc\".slice(3) + \"|\" + \"abc\".find(\"c\", 5) + \"abc\".find(\"\"))", "abc|(null : 0x00000000)0"},
        {"local t = {a = 1}; print(t.rawin(\"a\") + \" \" + (\"len\" in t) + \" \" + t.rawin(\"len\") + \" \" + t.rawdelete(\"a\") + t.len())",
         "true false false 10"},
        {"local f = function(a) { return a * 2; }; print(f.pcall(null, 3) + f.pacall([null, 4]))", "14"},
        {"class A { x = 1 } local i = A.instance(); print(i.x + \" \" + i.rawin(\"x\") + \" \" + A.rawin(\"x\") + \" \" + i.rawin(\"q\"))",
         "1 true true false"},
    });
    expectErrors(
        {
            {"local a = [1, 2]; a.insert(3, 3)", "index out of range"},
            {"local a = [1, 2]; a.remove(2)", "idx out of range"},
            {"[].top()", "top() on a empty array"},
            {"[1].resize(-1)", "negative size"},
            {"print([1, 2, 3].slice(2, 1))", "wrong indexes"},
            {"print(\"abc\".slice(-4))", "wrong indexes"},
            {"local a = [3, 1]; a.sort(function(a, b) { return a > b; })", "numeric value expected as return value of the compare function"},
            {"[3, \"a\"].sort()", "comparsion between"},
            {"print(\"abc\"[3])", "the index '3' does not exist"},
            {"local t = {}; delete t.zz", "the index 'zz' does not exist"},
        },
        false);
}

TEST(SquirrelLanguage, DelegatesServeReadsAndWritesOfSlotsTheTableLacks) {
    expectOutputs({
        {"local d = {v = 1}; local t = delegate d : {}; t.v = 2; print(d.v + \" \" + t.rawin(\"v\"))", "2 false"},
        {"local d = {v = 1}; local t = delegate d : {v = 0}; t.v = 2; print(d.v + \" \" + t.v)", "1 2"},
        {"local d = {v = 1}; local t = delegate d : {}; t.v += 2; t.v++; print(d.v)", "4"},
        {"local d = {v = 1}; local t = delegate (delegate d : {}) : {}; t.v = 5; print(d.v)", "5"},
        {"local d = {v = 1}; local t = delegate d : {}; t.rawset(\"v\", 3); print(d.v + \" \" + t.v)", "1 3"},
    });
    expectErrors({{"local t = delegate {} : {}; t.v = 2", "the index 'v' does not exist"}}, false);
}

TEST(SquirrelLanguage, MoreMetamethods) {
    expectOutputs({
        {"class A { function _div(o) { return \"d\" + o; } function _modulo(o) { return \"m\" + o; } } print(A() / 1); print(A() % 2)",
         "d1m2"},
        // Concatenation with a string wins over `_add`.
        {"class A { function _add(o) { return \"add\"; } function _tostring() { return \"T\"; } } print(A() + 1); print(A() + \"s\")",
         "addTs"},
        {"class A { function _mul(o) { return \"mul\" + o; } } local x = A(); x *= 3; print(x)", "mul3"},
        {"class A { function _delslot(k) { print(\"del \" + k); } } delete A().x", "del x"},
        {"local d = {function _delslot(k) { return \"gone \" + k; }}; local t = delegate d : {}; print(delete t.x)", "gone x"},
        {"local d = {function _set(k, v) { print(\"set \" + k + v); }}; local t = delegate d : {}; t.x = 1", "set x1"},
        {"local d = {function _cmp(o) { return 1; }}; local t = delegate d : {}; print(t > {}); print(t == t)", "truetrue"},
        {"local d = {function _unm() { return 7; } function _typeof() { return \"zz\"; }}; local t = delegate d : {}; print(-t + typeof t)",
         "7zz"},
        {"local d = {function _call(s, a) { return a + 1; }}; local t = delegate d : {}; print(t(4))", "5"},
        {"local d = {function _tostring() { return \"TT\"; }}; local t = delegate d : {}; print(t); print(\"\" + t + t.tostring())",
         "TTTTTT"},
        {"local d = {function _cloned(o) { ::from <- o; }}; local t = delegate d : {}; local u = clone t; print((from == t) + \" \" + (u.parent == d))",
         "true true"},
        {"class A { function _set(k, v) { throw \"no \" + k; } } try { A().q = 1; } catch (e) { print(e); }", "no q"},
        {"class A { function _newslot(k, v) { print(\"ns \" + k + v); } } A().y <- 2", "ns y2"},
    });
    expectErrors(
        {
            {"class A { function _add(o) { return 1; } } print(1 + A())", "arith op + on between 'integer' and 'instance'"},
            {"class A { function _cmp(o) { return \"x\"; } } print(A() < A())", "_cmp must return an integer"},
        },
        false);
}

TEST(SquirrelLanguage, ClassMembersConstructorsAndStatics) {
    expectOutputs({
        {"class A { v = 0; constructor(x) { v = x; } } class B extends A {} print(B(4).v)", "4"},
        {"class A {} class B extends A {} class C extends B {} print(C() instanceof A)", "true"},
        {"local ns = {}; ns.B <- class { q = 2 }; class D extends ns.B {} class ns.E extends D {} print(ns.E().q)", "2"},
        {"class A { static function s() { return \"st\"; } static k = [] } A().k.push(1); print(A.s() + A.k.len())", "st1"},
        {"class A { constructor(...) { print(vargc); } } A(1, 2, 3)", "3"},
        {"class A { constructor(a, b = 2) { print(a + b); } } A(1); A(1, 5)", "36"},
        {"class A { constructor() { return 5; } } print(typeof A())", "instance"},
        {"class A { x = 1; constructor() { x = 7; } } print(A.instance().x)", "1"},
        // Defaults are copied into each instance, so a shared array stays shared.
        {"class A { x = [1]; } local a = A(); local b = A(); a.x.push(2); print(b.x.len())", "2"},
        {"class A { x = 1 } local a = A(); local b = clone a; b.x = 2; print(a.x + \"\" + b.x)", "12"},
        {"class A { function f() { return 1; } } class B extends A { function f() { return 2; } } print(A.f.call(B()))", "1"},
    });
    expectErrors(
        {
            {"class A { static s = 1 } A().s = 2", "the index 's' does not exist"},
            {"class A { x = 1 } A().y = 2", "the index 'y' does not exist"},
            {"class A { x = 1 } delete A().x", "attempt to delete a slot from a instance"},
            {"class A { constructor(a) {} } A()", "wrong number of parameters"},
            {"class A {} print(1 instanceof A)", "cannot apply instanceof"},
        },
        false);
}

TEST(SquirrelLanguage, DeepNestingIsACompileErrorNotACrash) {
    std::string parens(5000, '(');
    ScriptRun r = runScript("local x = " + parens + "1");
    EXPECT_FALSE(r.compiled);
    EXPECT_NE(r.error.find("nested too deeply"), std::string::npos) << r.error;

    std::string chain = "local x = 1";
    for (int i = 0; i < 5000; ++i) chain += "+1";
    r = runScript(chain);
    EXPECT_FALSE(r.compiled);
    EXPECT_NE(r.error.find("too complex"), std::string::npos) << r.error;

    // Long else-if chains are common in event scripts and stay flat.
    std::string ifs = "local p = 299\n";
    for (int i = 0; i < 300; ++i) ifs += (i ? "else if (p == " : "if (p == ") + std::to_string(i) + ") print(" + std::to_string(i) + ")\n";
    r = runScript(ifs);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.out, "299");
}

TEST(SquirrelLanguage, OlderSyntaxThatScriptsUse) {
    expectOutputs({
        // Commas between array items and between call arguments are optional.
        {"local a = [1 2 3]; print(a.len() + \" \" + a[2])", "3 3"},
        {"local a = [[4 5] \"x\", 6,]; print(a.len() + \" \" + a[0][1])", "3 5"},
        {"function f(a, b, c) { return a + b * c; } print(f(1 2 3)); print(f(1, 2 3))", "77"},
        {"print(1 -2)", "-1"},
        // `constructor` serves as a name.
        {"class A { v = 0; function constructor(x) { v = x; } } print(A(4).v)", "4"},
        {"class B { v = 0; } function B::constructor(x) { v = x * 2; } print(B(4).v)", "8"},
        {"local t = { constructor(a) { return a + 1; } }; print(t.constructor(1))", "2"},
        {"class C { v = 1; constructor() { v = 3; } } class D extends C { constructor() { C.constructor(); } } print(D().v)", "3"},
        // The assignment goes to the temporary holding the && result.
        {"local a = 1, b = 2; print(a && b = 5); print(a + \" \" + b)", "51 2"},
        {"local a = 0, b = 2, n = 0; local r = (a && b = 7); print(r + \" \" + a + \" \" + b)", "7 0 2"},
        // A leading 0 reads octal only when an octal digit follows.
        {"print(08 + \" \" + 09 + \" \" + 010 + \" \" + 07 + \" \" + 0)", "8 9 8 7 0"},
    });
    expectErrors({{"print(078)", "invalid octal number"}, {"local x = (1 && 2) = 3", "can't assign expression"}}, true);
}

TEST(SquirrelLanguage, EnumsConstTableAndSizes) {
    expectOutputs({
        {"enum E { A, B = 10, C, D = \"s\", F } print(E.A + \" \" + E.B + \" \" + E.C + \" \" + E.D + \" \" + E.F)",
         "0 10 1 s 2"},
        {"const K = 3; print(getconsttable().K)", "3"},
        // Constants live in the machine's table, so later compiles see them.
        {"const K = 4; print(compilestring(\"return K * 2\")())", "8"},
        {"getconsttable().Q <- 11; print(compilestring(\"return Q\")())", "11"},
        {"local old = setconsttable({Z = 1}); print(compilestring(\"return Z\")()); print(old.len())", "10"},
        {"print(_floatsize_ + \" \" + _intsize_ + \" \" + _charsize_)", "4 4 1"},
    });
}

TEST(SquirrelLanguage, ClassStaticsAreReadOnlyThroughTheClass) {
    expectOutputs({
        {"class A { static s = 1; x = 2 } A.s++; ++A.s; A.s--; print(A.s)", "1"},
        {"class A { static s = 1 } try { A.s = 5; } catch (e) { print(e); } print(\" \" + A.s)",
         "the index 's' does not exist 1"},
        {"class A { x = 2 } try { A.x = 5; } catch (e) { print(e); }", "the index 'x' does not exist"},
        // Statics still read through instances, and shared containers change.
        {"class A { static k = [1] } A().k.push(2); print(A.k.len())", "2"},
    });
}

TEST(SquirrelLanguage, CmpAndGetMetamethodRules) {
    expectOutputs({
        {"class N { v = 0; constructor(a) { v = a; } function _cmp(o) { return v - o.v; } } print(N(1) < N(2))", "true"},
        {"class N { function _cmp(o) { return 0; } } try { print(N() < 1); } catch (e) { print(e); }",
         "comparsion between 'instance' and '1'"},
        // An error inside _get ends the lookup as a missing slot.
        {"class G { function _get(k) { throw \"inner\"; } } try { G().foo; } catch (e) { print(e); }",
         "the index 'foo' does not exist"},
        {"class G { function _get(k) { return ::nope; } } try { G().foo; } catch (e) { print(e); }",
         "the index 'foo' does not exist"},
        {"local d = {function _get(k) { throw 1; }}; local t = delegate d : {}; try { t.q; } catch (e) { print(e); }",
         "the index 'q' does not exist"},
        // An instance's _get is asked before its built-in methods.
        {"class S { function _get(k) { return \"got \" + k; } } local s = S(); print(s.getclass + \", \" + s.tostring)",
         "got getclass, got tostring"},
        {"class S { function _get(k) { throw null; } } print(S().getclass() == S)", "true"},
        {"class S { x = 1; function _get(k) { return 0; } } print(S().x)", "1"},
    });
}

TEST(SquirrelLanguage, ForeachAsksNextiOnlyOfInstancesAndUserdata) {
    expectOutputs({
        {"local d = {function _nexti(i) { return i == null ? \"x\" : null; }}; local t = delegate d : {a = 1}; "
         "foreach (k, v in t) print(k + v)",
         "a1"},
        {"class R { n = 3; function _nexti(i) { if (i == null) return 0; return i + 1 < n ? i + 1 : null; } "
         "function _get(i) { return i * i; } } foreach (i, v in R()) print(v + \" \")",
         "0 1 4 "},
    });
    expectErrors({{"class P { a = 1 } foreach (k, v in P()) print(k)", "_nexti failed"}}, false);
}

TEST(SquirrelLanguage, OperandsAreReadWhenTheOperationRuns) {
    expectOutputs({
        {"g <- 1; function side() { ::g = 10; return 5; } ::g += side(); print(g)", "15"},
        {"local m = 2; m *= (m = 3); print(m)", "9"},
        {"t <- {v = 1}; function bump() { t.v = 100; return 1; } t.v += bump(); print(t.v)", "101"},
        {"local a = [1]; local k = 0; a[k] -= (a[0] = 7); print(a[0])", "0"},
        {"local j = 1; j = j + j++; print(j)", "3"},
        {"local j = 1; local r = j * ++j; print(r)", "4"},
        {"local j = 5; print(j < j--)", "true"},
        // Not a local: read before the right side runs.
        {"g <- 1; local r = g + (g = 10); print(r)", "11"},
    });
}

TEST(SquirrelLanguage, TailCallsTakeNoFrameAndDeepRecursionStopsCleanly) {
    expectOutputs({
        {"function loop(n, acc) { if (n == 0) return acc; return loop(n - 1, acc + 1); } print(loop(100000, 0))", "100000"},
        {"local t = {function even(n) { if (n == 0) return true; return odd(n - 1); }, function odd(n) { if (n == 0) return false; return even(n - 1); }};"
         " print(t.even(50001))",
         "false"},
        {"function f(a, b = 2, ...) { return a + b + vargc; } function g(n) { return f(n); } print(g(1))", "3"},
        {"class A { v = 0; constructor(x) { v = x; } } function mk(x) { return A(x); } print(mk(6).v)", "6"},
        {"function n(x) { return typeof(x); } function m() { return n(1); } print(m())", "integer"},
        // Inside a try the call stays nested, so the catch sees its error.
        {"function bad() { throw \"b\"; } function f() { try { return bad(); } catch (e) { return \"caught \" + e; } } print(f())",
         "caught b"},
        {"function d(n) { return n == 0 ? 0 : 1 + d(n - 1); } print(d(10000))", "10000"},
        // Natives and errors caught deep down work as near the top.
        {"function d(n) { if (n == 0) { print(\"bottom \"); try { throw 1; } catch (e) { return e; } } return 1 + d(n - 1); }"
         " print(d(10000)); print(\" \" + d(3))",
         "bottom 10001bottom  4"},
        {"class N { function d(n) { if (n == 0) return 0; local r = this.d(n - 1); return r + 1; } } print(N().d(10000))", "10000"},
        {"function d(n) { if (n == 0) return 0; foreach (v in [1]) { switch (v) { case 1: return 1 + d.call(this, n - 1); } } }"
         " print(d(5000))",
         "5000"},
    });
    expectErrors(
        {
            {"function r(n) { return 1 + r(n + 1); } r(0)", "stack overflow"},
            {"function r(n) { local a = [n, n]; a.sort(function(x, y) { return r(x) ? 0 : 0; }); return a; } r(0)",
             "stack overflow"},
            {"class G { function _get(k) { return this[k + \"x\"]; } } G().a", "stack overflow"},
            {"class T { function _tostring() { return \"\" + this; } } print(T())", "stack overflow"},
            {"class C { function _call(s) { return this(); } } C()()", "stack overflow"},
        },
        false);
}

TEST(SquirrelLanguage, ConversionsAndPrintedForms) {
    expectOutputs({
        {"print(\"\\x41\\x4142\\x1234x\".len() + \" \" + \"\\x4142\"[0] + \"\\x41\")", "4 66A"},
        {"print(null); print(\"\" + null)", "(null : 0x00000000)(null : 0x00000000)"},
        {"print(\"1e3\".tofloat() + \" \" + \"1e3\".tointeger() + \" \" + \"1.5e2\".tofloat() + \" \" + \"2.9\".tointeger())",
         "1 1 150 2"},
        {"class A { function _tostring() { return 5; } } print(A().tostring().slice(0, 12))", "(instance : "},
        {"class A { function _tostring() { return \"A!\"; } } print(A())", "A!"},
        {"print((3.0e9).tointeger() + \" \" + (-3.0e9).tointeger() + \" \" + (2.0e9).tointeger())",
         "-2147483648 -2147483648 2000000000"},
        {"local t = {v = 7}; local g = function() { return v; }.bindenv(t); print(g())", "7"},
        // The environment is held weakly: a temporary one is gone by the call.
        {"local f = function() { return this; }.bindenv({}); print(f() == null)", "true"},
        {"local e = {}; local f = print.bindenv(e); e = null; f(\"n\")", "n"},
    });
    expectErrors({{"print(clone 5)", "cloning a integer"}, {"local s = clone \"ab\"", "cloning a string"}}, false);
}

TEST(SquirrelLanguage, ErrorTextsScriptsMayCompare) {
    expectOutputs({
        {"try { local x = null; x.foo; } catch (e) { print(e); }", "the index 'foo' does not exist"},
        {"try { local a = [1]; a[1]; } catch (e) { print(e); }", "the index '1' does not exist"},
        {"try { local a = [1]; a[-1] = 0; } catch (e) { print(e); }", "the index '-1' does not exist"},
        {"try { local s = \"ab\"; s[0] = 1; } catch (e) { print(e); }", "the index '0' does not exist"},
        {"try { print(1 < \"a\"); } catch (e) { print(e); }", "comparsion between '1' and 'a'"},
        {"try { print(2.5 > {}); } catch (e) { print(e); }", "comparsion between '2.5' and 'table'"},
        {"try { print(true < 1); } catch (e) { print(e); }", "comparsion between 'bool' and '1'"},
        {"try { print(1 % 0); } catch (e) { print(e); }", "modulo by zero"},
        {"try { [1, 2].slice(2, 1); } catch (e) { print(e); }", "wrong indexes"},
        {"try { [].pop(); } catch (e) { print(e); }", "empty array"},
        {"try { [].top(); } catch (e) { print(e); }", "top() on a empty array"},
        {"try { [1].remove(1); } catch (e) { print(e); }", "idx out of range"},
        {"try { ({}).rawget(\"k\"); } catch (e) { print(e); }", "the index doesn't exist"},
        {"try { array(\"3\"); } catch (e) { print(e); }", "parameter 1 has an invalid type 'string' ; expected: 'integer|float'"},
        {"try { \"abc\".slice(0, null); } catch (e) { print(e); }", "parameter 2 has an invalid type 'null' ; expected: 'integer|float'"},
        {"try { local a = [1]; delete a[0]; } catch (e) { print(e); }", "attempt to delete a slot from a array"},
        {"try { local n = 5; n.foo; } catch (e) { print(e); }", "indexing integer with string"},
        {"try { [2, 1].sort(function(a, b) { return \"x\"; }); } catch (e) { print(e); }",
         "numeric value expected as return value of the compare function"},
        {"try { compilestring(\"local x = ;\"); } catch (e) { print(e); }", "expression expected"},
    });
}

}  // namespace
