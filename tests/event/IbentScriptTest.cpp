#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "event/IbentScript.h"
#include "game/GameGlobals.h"
#include "platform/Headless.h"
#include "support/TempGameFolder.h"

namespace {

class ScriptMachine : public ::testing::Test {
protected:
    void SetUp() override {
        headless::UseHeadlessBackend();
        folder = std::make_unique<TempGameFolder>();
    }
    void TearDown() override {
        folder.reset();
        EXPECT_EQ(OpenIbentMachines(), 0);
    }
    // Event 1 of kind 0 in stage 1.
    void WriteScript(const std::string& source) const {
        folder->Write("datas/script/IBentScript1_0_01.nut", source);
    }
    std::unique_ptr<TempGameFolder> folder;
};

TEST(IbentScriptPath, NamesTheFileByStageKindAndNumber) {
    EXPECT_EQ(IbentScriptPath(1, 0, 3), "datas/script\\IBentScript1_0_03.nut");
    EXPECT_EQ(IbentScriptPath(2, 1, 12), "datas/script\\IBentScript2_1_12.nut");
    EXPECT_EQ(IbentScriptPath(1, 0, 5), "datas/script\\IBentScript1_0_05.nut");
}

TEST_F(ScriptMachine, NoFileMeansNoMachineAndNoCalls) {
    TranceCnt = 0;
    IbentScript script(1, 0, 1);
    EXPECT_EQ(script.hasScript, 0);
    EXPECT_EQ(script.vm, nullptr);
    EXPECT_EQ(OpenIbentMachines(), 0);
    script.CallIbentStart();
    script.CallIbent(-1, 0);
    script.CallIbentEnd();
}

TEST_F(ScriptMachine, StartAndEndRunTwiceAndTheTopLevelRunsBeforeEveryCall) {
    WriteScript(
        "counter <- 0;\n"
        "function Ibent_Start() { PlusTranceCnt(); }\n"
        "function Ibent(frame, page) { counter += 1; SetIbentNumber(counter * 1000 + frame * 10 + page); return 1; }\n"
        "function Ibent_End() { PlusTranceCnt(); PlusTranceCnt(); }\n");
    TranceCnt = 5;  // carried over from an earlier event: the game never resets it
    {
        IbentScript script(1, 0, 1);
        ASSERT_EQ(script.hasScript, 1);
        EXPECT_EQ(OpenIbentMachines(), 1);
        script.CallIbentStart();
        EXPECT_EQ(TranceCnt, 7);
        const SQInteger top = sq_gettop(script.vm);
        script.CallIbent(-1, 0);
        EXPECT_EQ(IbentNumber, 1000 - 10);
        script.CallIbent(4, 2);
        EXPECT_EQ(IbentNumber, 1042) << "the counter starts afresh with each call";
        EXPECT_EQ(sq_gettop(script.vm), top);
        script.CallIbentEnd();
        EXPECT_EQ(TranceCnt, 11);
        script.Close();
        EXPECT_EQ(OpenIbentMachines(), 0);
    }
}

TEST_F(ScriptMachine, ArgumentsReadAsTheirTypesAndMissingOnesAsZero) {
    struct Case {
        const char* call;
        int ibentNumber;
        int ibentStatus;
    } cases[] = {
        {"SetIbentNumber(7); SetIbentStatus(true);", 7, 1},
        {"SetIbentNumber(2.9); SetIbentStatus(0.0);", 2, 0},
        {"SetIbentNumber(-2.9); SetIbentStatus(null);", -2, 0},
        {"SetIbentNumber(\"12\"); SetIbentStatus(\"x\");", 0, 1},
        {"SetIbentNumber(); SetIbentStatus();", 0, 0},
        {"SetIbentNumber(typeof GetIbentNumber() == \"integer\" ? 11 : 12); SetIbentStatus(2);", 11, 1},
        {"SetIbentStatus(1); SetIbentNumber(typeof GetIbentStatus() == \"bool\" ? 21 : 22);", 21, 1},
    };
    for (const Case& c : cases) {
        WriteScript(std::string("function Ibent(frame, page) { ") + c.call + " }\n");
        IbentNumber = 99;
        IbentStatus = 99;
        IbentScript script(1, 0, 1);
        script.CallIbent(0, 0);
        EXPECT_EQ(IbentNumber, c.ibentNumber) << c.call;
        EXPECT_EQ(IbentStatus, c.ibentStatus) << c.call;
    }
}

TEST_F(ScriptMachine, BindsTheThirtyFourFunctionsByTheirNames) {
    const char* names[] = {
        "ScorePlus", "BossMuki", "BossMoveRun", "BossMoveSet", "BossSet",
        "MyShipMuki", "MyShipMoveRun", "MyShipMoveSet", "MyShipSet", "SetIbentNumber",
        "SetIbentStatus", "SetHyoujiStatus", "SetIbentFlag", "WindowMoveSet", "WindowMoverun",
        "WindowSet", "GetIbentNumber", "GetIbentStatus", "GetHyoujiStatus", "GetIbentFlag",
        "SetTranceCnt", "GetTranceCnt", "PlusTranceCnt", "IbentObjectDelete", "IbentObjectrun",
        "SelectIbentObject", "IbentObjectSet", "IbentObjectMuki", "SetIbentObject", "BossZeroSet",
        "MyShipZeroSet", "WindowZeroSet", "IbentObjectDeleteAll", "MyShipAlpha",
    };
    static_assert(std::size(names) == 34);
    WriteScript("");
    IbentScript script(1, 0, 1);
    ASSERT_EQ(script.hasScript, 1);
    for (const char* name : names) {
        sq_pushroottable(script.vm);
        sq_pushstring(script.vm, name, -1);
        ASSERT_TRUE(SQ_SUCCEEDED(sq_get(script.vm, -2))) << name;
        EXPECT_EQ(sq_gettype(script.vm, -1), OT_NATIVECLOSURE) << name;
        sq_pop(script.vm, 2);
    }
}

TEST_F(ScriptMachine, CameraFunctionsReadFloatsAndKeepNoBounds) {
    WriteScript(
        "function Ibent(frame, page) {\n"
        "  if (frame == 0) WindowZeroSet(10.5, -3);\n"
        "  if (frame == 1) WindowSet(0.25, 2000);\n"
        "}\n");
    IbentScript script(1, 0, 1);
    script.CallIbent(0, 0);
    EXPECT_DOUBLE_EQ(CameraX, 10.5);
    EXPECT_DOUBLE_EQ(CameraY, -3);
    script.CallIbent(1, 0);
    EXPECT_DOUBLE_EQ(CameraX, 10.75);
    EXPECT_DOUBLE_EQ(CameraY, 1997);
}

TEST_F(ScriptMachine, EasedCameraMoveStopsShortOfItsTarget) {
    WriteScript(
        "function Ibent(frame, page) {\n"
        "  if (frame == 0) WindowMoveSet(100, 0, 10);\n"
        "  if (frame == 1) WindowMoveSet(100, 50, 0);\n"
        "  if (frame == 2) WindowMoverun();\n"
        "}\n");
    IbentScript script(1, 0, 1);
    CameraX = 200;
    CameraY = 300;
    script.CallIbent(0, 0);
    const double expected[] = {200, 219, 236, 251, 264, 275, 284, 291, 296, 299, 299};
    for (double x : expected) {
        script.CallIbent(2, 0);
        EXPECT_NEAR(CameraX, x, 1e-9);
        EXPECT_EQ(CameraY, 300);
    }
    script.CallIbent(1, 0);  // a move of no frames starts nothing
    script.CallIbent(2, 0);
    EXPECT_NEAR(CameraX, 299, 1e-9);
    EXPECT_EQ(CameraY, 300);
}

TEST_F(ScriptMachine, ABrokenScriptIsReportedAndTheEventRunsWithoutIt) {
    for (const char* source : {"function Ibent(frame, page) {\n", "local t = null; t.x = 1;\n"}) {
        WriteScript(source);
        headless::ClearRecords();
        IbentScript script(1, 0, 1);
        script.CallIbentStart();
        ASSERT_EQ(headless::LogLines().size(), 1u) << source;
        const std::string line = headless::LogLines()[0];
        EXPECT_NE(line.find("IBentScript1_0_01.nut"), std::string::npos) << line;
        EXPECT_GT(line.size(), std::string("IBentScript1_0_01.nut").size() + 20) << line;
        EXPECT_EQ(script.hasScript, 0);
        EXPECT_EQ(OpenIbentMachines(), 0);
        script.CallIbent(0, 0);
        script.CallIbentEnd();
        EXPECT_EQ(headless::LogLines().size(), 1u) << "reported once";
    }
}

TEST_F(ScriptMachine, AFailingOrMissingFunctionIsPassedOver) {
    WriteScript(
        "function Ibent_Start() { PlusTranceCnt(); local t = null; t.x = 1; PlusTranceCnt(); }\n"
        "function Ibent_End() { PlusTranceCnt(); }\n");
    TranceCnt = 0;
    IbentScript script(1, 0, 1);
    const SQInteger top = sq_gettop(script.vm);
    script.CallIbentStart();
    EXPECT_EQ(TranceCnt, 2) << "each call stopped at its error";
    script.CallIbent(-1, 0);  // no Ibent function
    script.CallIbentEnd();
    EXPECT_EQ(TranceCnt, 4);
    EXPECT_EQ(sq_gettop(script.vm), top);
    EXPECT_EQ(script.hasScript, 1);
    // Each failed call has its own line; the missing function none.
    ASSERT_EQ(headless::LogLines().size(), 2u);
    EXPECT_NE(headless::LogLines()[0].find("Ibent_Start"), std::string::npos) << headless::LogLines()[0];
}

// Unlike the step limit, an error in Ibent or Ibent_End keeps the machine:
// the next frames are called as before.
TEST_F(ScriptMachine, AFailingIbentOrIbentEndIsReportedOnALineOfItsOwnAndTheEventRunsOn) {
    WriteScript(
        "function Ibent(frame, page) { PlusTranceCnt(); if (frame == 1) { local t = null; t.x = 1; } }\n"
        "function Ibent_End() { PlusTranceCnt(); local t = null; t.x = 1; PlusTranceCnt(); }\n");
    TranceCnt = 0;
    headless::ClearRecords();
    IbentScript script(1, 0, 1);
    const SQInteger top = sq_gettop(script.vm);
    script.CallIbentStart();
    for (int frame = -1; frame < 4; ++frame) script.CallIbent(frame, 0);
    EXPECT_EQ(TranceCnt, 5) << "every frame called, after the failing one too";
    script.CallIbentEnd();
    EXPECT_EQ(TranceCnt, 7) << "both end calls, each stopped at its error";
    EXPECT_EQ(script.hasScript, 1);
    EXPECT_EQ(sq_gettop(script.vm), top);

    const char* failed[] = {"Ibent", "Ibent_End", "Ibent_End"};
    ASSERT_EQ(headless::LogLines().size(), std::size(failed));
    for (std::size_t i = 0; i < std::size(failed); ++i) {
        const std::string& line = headless::LogLines()[i];
        EXPECT_NE(line.find(std::string(" ") + failed[i] + ": trying to set 'null'"), std::string::npos)
            << line;
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    }
}

TEST_F(ScriptMachine, AScriptThatNeverEndsIsStoppedAndTheEventRunsWithoutIt) {
    struct Case {
        const char* where;
        const char* source;
        int tranceAfterStart;
    } cases[] = {
        {"top level", "while (true) {}\n", 0},
        {"Ibent_Start", "function Ibent_Start() { PlusTranceCnt(); while (true) {} }\n", 1},
        {"caught", "function Ibent_Start() { while (true) { try { while (true) {} } catch (e) {} } }\n", 0},
        {"Ibent", "function Ibent(f, p) { for (;;) PlusTranceCnt(); }\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        WriteScript(c.source);
        headless::ClearRecords();
        TranceCnt = 0;
        IbentScript script(1, 0, 1);
        script.CallIbentStart();
        script.CallIbent(0, 0);
        script.CallIbentEnd();
        EXPECT_EQ(script.hasScript, 0);
        EXPECT_EQ(OpenIbentMachines(), 0);
        ASSERT_EQ(headless::LogLines().size(), 1u);
        EXPECT_NE(headless::LogLines()[0].find("IBentScript1_0_01.nut"), std::string::npos);
        if (c.tranceAfterStart) {
            EXPECT_EQ(TranceCnt, c.tranceAfterStart);
        }
    }
}

TEST_F(ScriptMachine, CountsStopAtTheTop) {
    WriteScript(
        "function Ibent_Start() { SetTranceCnt(2147483647); PlusTranceCnt(); }\n"
        "function Ibent(f, p) { for (local i = 0; i < 3; i++) ScorePlus(); }\n");
    Score = 2147483647 - 2500;
    IbentScript script(1, 0, 1);
    script.CallIbentStart();
    EXPECT_EQ(TranceCnt, 2147483647);
    script.CallIbent(0, 0);
    EXPECT_EQ(Score, 2147483647);
    Score = 0;
}

TEST_F(ScriptMachine, AScriptTooLargeToLoadSaysSo) {
    WriteScript("//" + std::string(16 * 1024 * 1024, 'x') + "\n");
    headless::ClearRecords();
    IbentScript script(1, 0, 1);
    script.CallIbentStart();
    ASSERT_EQ(headless::LogLines().size(), 1u);
    EXPECT_NE(headless::LogLines()[0].find("too large"), std::string::npos) << headless::LogLines()[0].substr(0, 200);
}

}  // namespace
