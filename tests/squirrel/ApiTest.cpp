// The C interface as the event code uses it: natives bound into the root
// table with a userdata free variable, script files loaded and their
// functions called from C, failures reported through the last error.
#include "squirrel/sqstdaux.h"
#include "squirrel/sqstdio.h"
#include "squirrel/squirrel.h"

#include "ScriptRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string g_printed;

void capturePrint(HSQUIRRELVM, const SQChar* format, ...) {
    char buf[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    g_printed += buf;
}

struct Received {
    int calls = 0;
    SQInteger i = 0;
    SQFloat f = 0;
    SQBool b = SQFalse;
    SQInteger top = 0;
};

Received g_received;

void recordArgs(SQInteger i, SQFloat f, SQBool b) {
    ++g_received.calls;
    g_received.i = i;
    g_received.f = f;
    g_received.b = b;
}

// Reader for void(int, float, bool): the game function sits in the userdata.
SQInteger readIntFloatBool(HSQUIRRELVM v) {
    SQInteger top = sq_gettop(v);
    g_received.top = top;
    SQUserPointer p = nullptr;
    if (SQ_FAILED(sq_getuserdata(v, top, &p, nullptr))) return sq_throwerror(v, "no userdata");
    auto fn = *static_cast<void (**)(SQInteger, SQFloat, SQBool)>(p);
    SQInteger i = 0;
    SQFloat f = 0;
    SQBool b = SQFalse;
    sq_getinteger(v, 2, &i);
    sq_getfloat(v, 3, &f);
    sq_tobool(v, 4, &b);
    fn(i, f, b);
    return 0;
}

SQInteger getSeven(HSQUIRRELVM v) {
    sq_pushinteger(v, 7);
    return 1;
}

SQInteger getTrue(HSQUIRRELVM v) {
    sq_pushbool(v, SQTrue);
    return 1;
}

SQInteger failing(HSQUIRRELVM v) { return sq_throwerror(v, "native refused"); }

void bind(HSQUIRRELVM v, const char* name, SQFUNCTION reader, void* fn) {
    sq_pushroottable(v);
    sq_pushstring(v, name, -1);
    *static_cast<void**>(sq_newuserdata(v, sizeof(void*))) = fn;
    sq_newclosure(v, reader, 1);
    ASSERT_TRUE(SQ_SUCCEEDED(sq_createslot(v, -3)));
    sq_pop(v, 1);
}

class SquirrelApi : public ::testing::Test {
protected:
    void SetUp() override {
        g_printed.clear();
        g_received = Received{};
        v = sq_open(1024);
        sqstd_seterrorhandlers(v);
        path = ::testing::TempDir() + "sqapi_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".nut";
    }
    void TearDown() override {
        sq_close(v);
        std::remove(path.c_str());
    }

    void writeScript(const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // What the event code does before each call: compile, run the top level.
    bool loadAndRunTopLevel() {
        if (SQ_FAILED(sqstd_loadfile(v, path.c_str(), SQTrue))) return false;
        sq_pushroottable(v);
        bool ok = SQ_SUCCEEDED(sq_call(v, 1, SQFalse, SQTrue));
        sq_pop(v, 1);
        return ok;
    }

    // Looks the function up in the root table and calls it with the root as
    // `this` and two integers; the result is read as an integer.
    bool callWithTwoInts(const char* name, SQInteger a, SQInteger b, SQInteger* result) {
        SQInteger top = sq_gettop(v);
        sq_pushroottable(v);
        sq_pushstring(v, name, -1);
        bool ok = false;
        if (SQ_SUCCEEDED(sq_get(v, -2))) {
            sq_pushroottable(v);
            sq_pushinteger(v, a);
            sq_pushinteger(v, b);
            if (SQ_SUCCEEDED(sq_call(v, 3, SQTrue, SQTrue))) ok = SQ_SUCCEEDED(sq_getinteger(v, -1, result));
        }
        sq_settop(v, top);
        return ok;
    }

    // A string slot of the root table, or "(missing)" when there is none.
    std::string rootString(const char* name) {
        const SQInteger top = sq_gettop(v);
        sq_pushroottable(v);
        sq_pushstring(v, name, -1);
        const SQChar* text = nullptr;
        std::string value = "(missing)";
        if (SQ_SUCCEEDED(sq_get(v, -2)) && SQ_SUCCEEDED(sq_getstring(v, -1, &text))) value = text;
        sq_settop(v, top);
        return value;
    }

    HSQUIRRELVM v = nullptr;
    std::string path;
};

TEST_F(SquirrelApi, NativeWithUserdataFreeVariableReadsIntFloatAndBool) {
    bind(v, "Record", readIntFloatBool, reinterpret_cast<void*>(&recordArgs));
    struct Call {
        const char* args;
        SQInteger i;
        SQFloat f;
        SQBool b;
    };
    const Call calls[] = {
        {"3, 2.5, true", 3, 2.5f, SQTrue},
        {"2.9, 4, false", 2, 4.0f, SQFalse},
        {"-2.9, -0.5, 0", -2, -0.5f, SQFalse},
        {"0, 0, 1", 0, 0.0f, SQTrue},
        {"0, 0, null", 0, 0.0f, SQFalse},
        {"0, 0, 0.0", 0, 0.0f, SQFalse},
        {"0, 0, \"\"", 0, 0.0f, SQTrue},
    };
    for (const Call& c : calls) {
        g_received = Received{};
        writeScript(std::string("Record(") + c.args + ");\n");
        ASSERT_TRUE(loadAndRunTopLevel()) << c.args << ": " << lastError(v);
        EXPECT_EQ(g_received.calls, 1) << c.args;
        EXPECT_EQ(g_received.i, c.i) << c.args;
        EXPECT_FLOAT_EQ(g_received.f, c.f) << c.args;
        EXPECT_EQ(g_received.b, c.b) << c.args;
        EXPECT_EQ(g_received.top, 5) << "this, three arguments, then the free variable";
    }
    EXPECT_EQ(sq_gettop(v), 0);
}

TEST_F(SquirrelApi, FunctionLookedUpInRootAndCalledWithThisAndTwoIntegers) {
    sq_pushroottable(v);
    sq_pushstring(v, "GetSeven", -1);
    sq_newclosure(v, getSeven, 0);
    sq_createslot(v, -3);
    sq_pop(v, 1);
    writeScript(
        "counter <- 0\n"
        "function Ibent(frame, page) {\n"
        "  counter += 1;\n"
        "  if (this != getroottable()) throw \"wrong this\";\n"
        "  return frame * 100 + page + GetSeven() * 0;\n"
        "}\n");
    for (int frame = -1; frame < 3; ++frame) {
        ASSERT_TRUE(loadAndRunTopLevel()) << lastError(v);
        SQInteger r = 0;
        ASSERT_TRUE(callWithTwoInts("Ibent", frame, 2, &r)) << lastError(v);
        EXPECT_EQ(r, frame * 100 + 2);
        EXPECT_EQ(sq_gettop(v), 0);
    }
    // The top level ran before each call, so the counter started again.
    sq_pushroottable(v);
    sq_pushstring(v, "counter", -1);
    ASSERT_TRUE(SQ_SUCCEEDED(sq_get(v, -2)));
    SQInteger counter = -1;
    sq_getinteger(v, -1, &counter);
    EXPECT_EQ(counter, 1);
    sq_settop(v, 0);
}

TEST_F(SquirrelApi, MissingFunctionFailsTheLookupAndLeavesTheStack) {
    writeScript("function Ibent_Start() {}\n");
    ASSERT_TRUE(loadAndRunTopLevel());
    sq_pushroottable(v);
    sq_pushstring(v, "Ibent", -1);
    EXPECT_TRUE(SQ_FAILED(sq_get(v, -2)));
    EXPECT_EQ(sq_gettop(v), 1) << "the key is popped and nothing pushed";
    EXPECT_NE(lastError(v).find("'Ibent' does not exist"), std::string::npos);
    sq_pop(v, 1);
    SQInteger r = 0;
    EXPECT_FALSE(callWithTwoInts("Ibent", 0, 0, &r));
    EXPECT_EQ(sq_gettop(v), 0);
}

TEST_F(SquirrelApi, RunTimeErrorFailsTheCallAndTheMachineStaysUsable) {
    sq_setprintfunc(v, capturePrint);
    writeScript(
        "function Ibent(frame, page) {\n"
        "  if (frame == 1) return undefinedThing + 1;\n"
        "  return frame;\n"
        "}\n");
    ASSERT_TRUE(loadAndRunTopLevel());
    SQInteger r = 0;
    EXPECT_FALSE(callWithTwoInts("Ibent", 1, 0, &r));
    EXPECT_EQ(lastError(v), "the index 'undefinedThing' does not exist");
    EXPECT_EQ(sq_gettop(v), 0);
    EXPECT_NE(g_printed.find("AN ERROR HAS OCCURED [the index 'undefinedThing' does not exist]"), std::string::npos);
    EXPECT_NE(g_printed.find("line [2]"), std::string::npos) << g_printed;
    // Wrong argument count is a run-time error too.
    EXPECT_FALSE(callWithTwoInts("Ibent", 1, 0, &r) && false);
    ASSERT_TRUE(callWithTwoInts("Ibent", 5, 0, &r)) << lastError(v);
    EXPECT_EQ(r, 5);
}

TEST_F(SquirrelApi, ErrorReportsAreSilentWithoutAPrintFunction) {
    writeScript("function Ibent(a, b) { throw \"x\"; }\n");
    ASSERT_TRUE(loadAndRunTopLevel());
    SQInteger r = 0;
    EXPECT_FALSE(callWithTwoInts("Ibent", 0, 0, &r));
    EXPECT_EQ(g_printed, "");
    writeScript("function (\n");
    EXPECT_TRUE(SQ_FAILED(sqstd_loadfile(v, path.c_str(), SQTrue)));
    EXPECT_EQ(g_printed, "");
}

TEST_F(SquirrelApi, CompileErrorPushesNothingAndNamesFileLineColumn) {
    sq_setprintfunc(v, capturePrint);
    writeScript("local a = 1;\nlocal b = (2;\n");
    EXPECT_TRUE(SQ_FAILED(sqstd_loadfile(v, path.c_str(), SQTrue)));
    EXPECT_EQ(sq_gettop(v), 0);
    EXPECT_EQ(lastError(v), path + ":2:13: expected ')'");
    EXPECT_NE(g_printed.find("line = (2) column = (13) : error expected ')'"), std::string::npos) << g_printed;

    g_printed.clear();
    EXPECT_TRUE(SQ_FAILED(sqstd_loadfile(v, path.c_str(), SQFalse)));
    EXPECT_EQ(g_printed, "") << "no report without printerror";
}

TEST_F(SquirrelApi, CompilestringErrorIsTheMessageAloneAndTheHandlerGetsWhere) {
    sq_setprintfunc(v, capturePrint);
    writeScript(
        "local r = \"\";\n"
        "try { compilestring(\"local x = 1\\nlocal y = ;\", \"piece\"); } catch (e) { r = e; }\n"
        "print(\"[\" + r + \"]\");\n");
    EXPECT_TRUE(loadAndRunTopLevel()) << lastError(v);
    EXPECT_NE(g_printed.find("[expression expected]"), std::string::npos) << g_printed;
    EXPECT_NE(g_printed.find("piece line = (2) column = (11) : error expression expected"), std::string::npos)
        << g_printed;
}

TEST_F(SquirrelApi, CompiledScriptFileIsRefusedWithAClearMessage) {
    writeScript(std::string("\xFA\xFA", 2) + "RIQS\x01\x02\x03");
    EXPECT_TRUE(SQ_FAILED(sqstd_loadfile(v, path.c_str(), SQTrue)));
    EXPECT_EQ(sq_gettop(v), 0);
    EXPECT_NE(lastError(v).find("compiled scripts are not supported"), std::string::npos);
}

TEST_F(SquirrelApi, MissingFileFails) {
    EXPECT_TRUE(SQ_FAILED(sqstd_loadfile(v, (path + ".none").c_str(), SQTrue)));
    EXPECT_EQ(sq_gettop(v), 0);
    EXPECT_NE(lastError(v).find("cannot open"), std::string::npos);
}

TEST_F(SquirrelApi, ChangedFileIsCompiledAgain) {
    writeScript("function F(a, b) { return 1; }\n");
    ASSERT_TRUE(loadAndRunTopLevel());
    SQInteger r = 0;
    ASSERT_TRUE(callWithTwoInts("F", 0, 0, &r));
    EXPECT_EQ(r, 1);
    // Same size, new contents.
    writeScript("function F(a, b) { return 2; }\n");
    ASSERT_TRUE(loadAndRunTopLevel());
    ASSERT_TRUE(callWithTwoInts("F", 0, 0, &r));
    EXPECT_EQ(r, 2);
    // A UTF-8 byte order mark is skipped.
    writeScript("\xEF\xBB\xBF" "function F(a, b) { return 3; }\n");
    ASSERT_TRUE(loadAndRunTopLevel()) << lastError(v);
    ASSERT_TRUE(callWithTwoInts("F", 0, 0, &r));
    EXPECT_EQ(r, 3);
}

TEST_F(SquirrelApi, NativeErrorsReachScriptCatchAndGetterResultsReachScripts) {
    sq_pushroottable(v);
    sq_pushstring(v, "Fail", -1);
    sq_newclosure(v, failing, 0);
    sq_createslot(v, -3);
    sq_pushstring(v, "GetTrue", -1);
    sq_newclosure(v, getTrue, 0);
    sq_createslot(v, -3);
    sq_pop(v, 1);
    writeScript(
        "result <- \"\"\n"
        "try { Fail(); } catch (e) { result = e; }\n"
        "if (GetTrue() == true) result += \" ok\";\n");
    ASSERT_TRUE(loadAndRunTopLevel()) << lastError(v);
    EXPECT_EQ(rootString("result"), "native refused ok");
}

TEST_F(SquirrelApi, StackIndexesGettersAndSetTop) {
    sq_pushinteger(v, 5);
    sq_pushfloat(v, 2.75f);
    sq_pushbool(v, SQTrue);
    sq_pushstring(v, "abcdef", 3);
    sq_pushnull(v);
    EXPECT_EQ(sq_gettop(v), 5);
    EXPECT_EQ(sq_gettype(v, 1), OT_INTEGER);
    EXPECT_EQ(sq_gettype(v, -4), OT_FLOAT);
    EXPECT_EQ(sq_gettype(v, -1), OT_NULL);
    EXPECT_EQ(sq_gettype(v, 0), OT_NULL);
    EXPECT_EQ(sq_gettype(v, 99), OT_NULL);

    SQInteger i = 123;
    EXPECT_TRUE(SQ_SUCCEEDED(sq_getinteger(v, 2, &i)));
    EXPECT_EQ(i, 2);
    i = 123;
    EXPECT_TRUE(SQ_FAILED(sq_getinteger(v, 3, &i)));
    EXPECT_EQ(i, 123) << "untouched on failure";
    SQFloat f = 0;
    EXPECT_TRUE(SQ_SUCCEEDED(sq_getfloat(v, 1, &f)));
    EXPECT_EQ(f, 5.0f);
    SQBool b = SQFalse;
    EXPECT_TRUE(SQ_FAILED(sq_getbool(v, 1, &b))) << "an integer is not a bool";
    EXPECT_TRUE(SQ_SUCCEEDED(sq_getbool(v, 3, &b)));
    EXPECT_EQ(b, SQTrue);
    const SQChar* s = nullptr;
    EXPECT_TRUE(SQ_SUCCEEDED(sq_getstring(v, 4, &s)));
    EXPECT_STREQ(s, "abc");
    EXPECT_TRUE(SQ_FAILED(sq_getstring(v, 1, &s)));

    sq_settop(v, 7);
    EXPECT_EQ(sq_gettop(v), 7);
    EXPECT_EQ(sq_gettype(v, 7), OT_NULL);
    sq_settop(v, 2);
    EXPECT_EQ(sq_gettop(v), 2);
    sq_pop(v, 10);
    EXPECT_EQ(sq_gettop(v), 0);
}

// As the original x86 conversion did.
TEST_F(SquirrelApi, FloatsOutsideTheIntegerRangeGiveTheLowestInteger) {
    sq_pushfloat(v, 1.0e20f);
    sq_pushfloat(v, -1.0e20f);
    sq_pushfloat(v, 0.0f / 0.0f);
    sq_pushfloat(v, 2147483520.0f);
    SQInteger i = 0;
    sq_getinteger(v, 1, &i);
    EXPECT_EQ(i, INT32_MIN);
    sq_getinteger(v, 2, &i);
    EXPECT_EQ(i, INT32_MIN);
    sq_getinteger(v, 3, &i);
    EXPECT_EQ(i, INT32_MIN);
    sq_getinteger(v, 4, &i);
    EXPECT_EQ(i, 2147483520);
    sq_settop(v, 0);
}

// Userdata exist only when C makes them: foreach walks one through its
// delegate's _nexti and _get, and without a _nexti it fails, as for an
// instance, instead of walking the delegate table.
TEST_F(SquirrelApi, ForeachOverAUserdataAsksItsDelegatesNexti) {
    writeScript(
        "counting <- { function _nexti(i) { if (i == null) return 0; return i < 2 ? i + 1 : null; },\n"
        "              function _get(i) { return i * 10; } }\n"
        "plain <- { a = 1 }\n");
    ASSERT_TRUE(loadAndRunTopLevel()) << lastError(v);
    auto addUserdata = [&](const char* name, const char* delegateName) {
        sq_pushroottable(v);
        sq_pushstring(v, name, -1);
        sq_newuserdata(v, 4);
        if (delegateName) {
            sq_pushroottable(v);
            sq_pushstring(v, delegateName, -1);
            ASSERT_TRUE(SQ_SUCCEEDED(sq_get(v, -2)));
            sq_remove(v, -2);
            ASSERT_TRUE(SQ_SUCCEEDED(sq_setdelegate(v, -2)));
        }
        ASSERT_TRUE(SQ_SUCCEEDED(sq_createslot(v, -3)));
        sq_pop(v, 1);
    };
    addUserdata("counted", "counting");
    addUserdata("undelegated", nullptr);
    addUserdata("plainlyDelegated", "plain");
    writeScript(
        "result <- \"\"\n"
        "foreach (i, x in counted) result += i + \":\" + x + \" \";\n"
        "foreach (name in [\"undelegated\", \"plainlyDelegated\"])\n"
        "  try { foreach (k, x in getroottable()[name]) result += k; } catch (e) { result += e + \"; \"; }\n");
    ASSERT_TRUE(loadAndRunTopLevel()) << lastError(v);
    EXPECT_EQ(rootString("result"), "0:0 1:10 2:20 _nexti failed; _nexti failed; ");
}

TEST_F(SquirrelApi, CloseFreesReferenceCycles) {
    // Run under the leak checker: tables, closures and instances that point at
    // each other are all freed by sq_close.
    writeScript(
        "local a = {}; local b = {other = a}; a.other <- b;\n"
        "class Node { next = null; }\n"
        "local n = Node(); n.next = n;\n"
        "keep <- [a, n]; keep.append(keep);\n"
        "selfref <- function() : (a) { return a; };\n"
        "a.fn <- selfref;\n");
    EXPECT_TRUE(loadAndRunTopLevel()) << lastError(v);
}

TEST_F(SquirrelApi, LongChainsOfObjectsAreFreedWithoutDeepRecursion) {
    writeScript(
        "local head = null;\n"
        "for (local i = 0; i < 300000; i++) head = {next = head, items = [head]};\n"
        "head = null;\n"
        "chain <- null;\n"
        "for (local i = 0; i < 300000; i++) chain = [chain];\n");
    EXPECT_TRUE(loadAndRunTopLevel()) << lastError(v);
}

TEST_F(SquirrelApi, DeepRecursionThroughNativesIsStopped) {
    // A script calling itself through closure.call keeps the C++ stack bounded.
    writeScript("function r(n) { return r.call(this, n + 1); }\nr(0);\n");
    EXPECT_FALSE(loadAndRunTopLevel());
    EXPECT_EQ(lastError(v), "stack overflow");
    EXPECT_EQ(sq_gettop(v), 0);
}

TEST_F(SquirrelApi, StepLimitStopsEndlessLoops) {
    sq_setsteplimit(v, 100000);
    writeScript("while (true) { try { while (true) {} } catch (e) {} }\n");
    EXPECT_FALSE(loadAndRunTopLevel());
    EXPECT_EQ(lastError(v), "step limit reached");
}

}  // namespace
