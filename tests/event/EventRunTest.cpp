// Events and signs inside a running story game, with scripts and talk texts
// written by each test into the game folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event/Ibent.h"
#include "event/IbentScript.h"
#include "event/IbentText.h"
#include "event/TextIbent.h"
#include "game/GameGlobals.h"
#include "game/player/MyShip.h"
#include "game/scene/EventCalls.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Input.h"
#include "shell/Resources.h"
#include "shell/SoundEffect.h"
#include "support/PlayHarness.h"

namespace {

// Event 7 of kind 0 in stage 1.
constexpr const char* ScriptFile = "datas/script/IBentScript1_0_07.nut";
constexpr const char* TalkFile = "datas/ibentdata/StageIbentTextData1_0_07.csv";

// Every call of "Ibent" leaves page x 1000 + frame + 1 in IbentNumber, and
// nudges the camera and the player, which the end puts back.
constexpr const char* RecordingScript =
    "function Ibent_Start() { PlusTranceCnt(); }\n"
    "function Ibent(frame, page) {\n"
    "  SetIbentNumber(page * 1000 + frame + 1);\n"
    "  WindowSet(0, 1); MyShipSet(0, 1, 0);\n"
    "}\n"
    "function Ibent_End() { PlusTranceCnt(); }\n";

class EventRun : public ::testing::Test {
protected:
    PlayHarness play{{.stage = 0, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA}};
    MyShip* player = nullptr;

    void SetUp() override {
        play.Start();
        play.FinishEvent();  // the data set's opening talk
        for (TaskPool* pool : {IbentPool, TextIbentPool, EnemyPool, BulletPool}) ClearTaskPool(pool);
        player = PlayHarness::Members<MyShip>(MyShipPool).at(0);
        CameraX = 300;
        CameraY = 500;
        player->x = 320;
        player->y = 240;
    }
    // An event square with its left edge at screen x `left`, around the player's height.
    void PlaceEventAt(float left, int number = 7) {
        ASSERT_TRUE(PlaceIbent(static_cast<float>(left + CameraX), static_cast<float>(CameraY + 200), 64, 0, number, 1));
    }
    PlayInput Pad(int bits) const { return PlayInput{.pad = bits}; }
    Stage& S() { return play.StageNow(); }
};

TEST_F(EventRun, TheSquareTouchesAtEightPixelsFromThePlayersPoint) {
    // The square's screen edge keeps the camera's double precision: with the
    // camera just short of 640 the square at world 645 begins at 5.00001.
    struct Case {
        double cameraX;
        float squareX, playerX;
        bool starts;
    } cases[] = {
        {300, 400, 92, true},         {300, 400, 91.9f, false},     {300, 400, 100, true},
        {300, 400, 172, true},        {300, 400, 172.1f, false},    {639.99999, 645, -3, false},
        {639.99999, 645, -2.99f, true},
    };
    for (const Case& c : cases) {
        ClearTaskPool(IbentPool);
        S().ibentRunning = 0;
        CameraX = c.cameraX;
        player->x = c.playerX;
        player->y = 240;
        ASSERT_TRUE(PlaceIbent(c.squareX, static_cast<float>(CameraY + 200), 64, 0, 7, 1));
        Ibent* e = PlayHarness::Members<Ibent>(IbentPool).at(0);
        headless::ClearRecords();
        EXPECT_EQ(e->CheckEnter(), c.starts) << c.playerX;
        ASSERT_FALSE(headless::Draws().empty());
        EXPECT_EQ(headless::Draws()[0].call, "DrawBox") << "the square is drawn either way";
        EXPECT_EQ(e->fadeCount, c.starts ? 60 : 0);
        delete e;
    }
}

TEST_F(EventRun, ASquareFarPastTheViewIsDrawnFarOffIt) {
    // From a damaged table: edges past the int range on every side.
    ASSERT_TRUE(PlaceIbent(3e9f, -3e9f, 6e9f, 0, 7, 1));
    Ibent* e = PlayHarness::Members<Ibent>(IbentPool).at(0);
    headless::ClearRecords();
    EXPECT_FALSE(e->CheckEnter());
    ASSERT_FALSE(headless::Draws().empty());
    const headless::DrawRecord& box = headless::Draws()[0];
    EXPECT_GT(box.x, 640);
    EXPECT_LT(box.y, 0);
    EXPECT_GT(box.y2, 480) << "the square's far edge";
    delete e;
}

TEST_F(EventRun, AWalkInEventFadesTalksTurnsPagesAndPutsEverythingBack) {
    play.Folder().Write(ScriptFile, RecordingScript);
    play.Folder().Write(TalkFile, "one\ntwo\nthree\nfour\nfive\nsix\n");
    TranceCnt = 40;
    player->x = 120;  // inside the square
    PlaceEventAt(100);
    const double camX = CameraX, camY = CameraY;

    ASSERT_EQ(play.Frame(), ' ');
    ASSERT_EQ(S().ibentRunning, 1);
    EXPECT_EQ(IbentMode, 1);
    EXPECT_EQ(TranceCnt, 42) << "Ibent_Start twice";
    EXPECT_EQ(IbentNumber, -1);
    ASSERT_NE(S().pageBuffer, nullptr);
    EXPECT_EQ(S().pageBuffer->pageCount, 2);

    // The fade: 30 frames, two boxes each, no script call, no page turn.
    for (int f = 0; f < 30; ++f) {
        headless::ClearRecords();
        ASSERT_EQ(play.Frame(Pad(f == 3 ? PadDecide : 0)), ' ');
        std::vector<int> alphas;
        for (const auto& d : headless::Draws())
            if (d.call == "DrawBox" && d.x == 0 && d.y == 0 && d.x2 == 640) alphas.push_back(d.blendParam);
        ASSERT_EQ(alphas.size(), 2u) << f;
        EXPECT_EQ(alphas[0], 240 - 8 * f);
        EXPECT_EQ(alphas[1], 236 - 8 * f);
        EXPECT_EQ(IbentNumber, -1) << f;
    }
    play.Frame();
    EXPECT_EQ(IbentNumber, 0) << "the first call gets frame -1";
    play.Frame();
    EXPECT_EQ(IbentNumber, 1);

    // A press turns the page; the script is called in the same frame with frame 0.
    SoundEffectRequest[SeTalk] = 0;
    headless::ClearRecords();
    play.Frame(Pad(PadDecide));
    EXPECT_EQ(S().pageBuffer->page, 1);
    EXPECT_EQ(IbentNumber, 1001);
    bool talkSound = false;
    for (const auto& s : headless::Sounds()) talkSound |= s.call == "PlaySoundMem" && s.handle == SoundEffectHandle[SeTalk];
    EXPECT_TRUE(talkSound || SoundEffectHandle[SeTalk] <= 0);
    // Held on, counts 2 to 9 change nothing; at 10 the last page is passed and the event ends.
    for (int count = 2; count <= 9; ++count) {
        play.Frame(Pad(PadDecide));
        ASSERT_EQ(S().ibentRunning, 1) << count;
        EXPECT_EQ(S().pageBuffer->page, 1);
    }
    play.Frame(Pad(PadDecide));
    EXPECT_EQ(S().ibentRunning, 0);
    EXPECT_EQ(IbentMode, 0);
    EXPECT_EQ(IbentFlag, 0);
    EXPECT_EQ(S().pageBuffer, nullptr);
    EXPECT_EQ(IbentPool->Count(), 0);
    EXPECT_EQ(TranceCnt, 44) << "Ibent_End twice";
    EXPECT_EQ(OpenIbentMachines(), 0);
    // The script's nudges are undone; the view centres on the player's world point.
    EXPECT_DOUBLE_EQ(CameraX + player->x, camX + 120);
    EXPECT_DOUBLE_EQ(CameraY + player->y, camY + 240);
}

TEST_F(EventRun, TheSkipKeyCountsFromTheSixthFrameOfAPage) {
    play.Folder().Write(ScriptFile, RecordingScript);
    play.Folder().Write(TalkFile, "one\ntwo\nthree\nfour\nfive\nsix\n");
    struct Case {
        int skipAt;
        unsigned char status;  // 0: the script holds the pages
        bool ends;
    } cases[] = {{5, 1, false}, {6, 1, true}, {6, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skipAt << " status " << int(c.status));
        ClearTaskPool(IbentPool);
        player->x = 120;
        player->y = 240;
        PlaceEventAt(100);
        play.Frame();
        ASSERT_EQ(S().ibentRunning, 1);
        play.Run(30);  // the fade
        IbentStatus = c.status;
        Ibent* e = PlayHarness::Members<Ibent>(IbentPool).at(0);
        // With the pages held a press turns nothing and the page's frames run on.
        for (int i = 0; i < 20 && e->frame < c.skipAt; ++i)
            play.Frame(Pad(c.status == 0 && e->frame == 2 ? PadDecide : 0));
        ASSERT_EQ(e->frame, c.skipAt);
        EXPECT_EQ(S().pageBuffer->page, 0);
        play.Frame(Pad(PadSkip));
        EXPECT_EQ(S().ibentRunning, c.ends ? 0 : 1);
        if (S().ibentRunning) play.FinishEvent();
    }
}

TEST_F(EventRun, AnEventWithoutFilesEndsOnTheFirstPressAfterItsFade) {
    player->x = 120;
    PlaceEventAt(100, 8);
    play.Frame();
    ASSERT_EQ(S().ibentRunning, 1);
    EXPECT_EQ(OpenIbentMachines(), 0);
    play.Run(30, [this](int) { return Pad(PadDecide); });
    EXPECT_EQ(S().ibentRunning, 1) << "no page turns during the fade";
    play.Frame();
    play.Frame(Pad(PadDecide));
    EXPECT_EQ(S().ibentRunning, 0);
}

TEST_F(EventRun, TheTalkWindowShowsThePageAsWrittenAndThePromptWhileTurnsAreOpen) {
    play.Folder().Write(TalkFile, "one\n100%\nthree\nfour\nfive\nsix\n");
    player->x = 120;
    PlaceEventAt(100);
    play.Frame();
    play.Run(31);  // the fade, then the first call
    ASSERT_EQ(S().ibentRunning, 1);
    play.Frame(Pad(PadDecide));
    ASSERT_EQ(S().pageBuffer->page, 1);

    struct Case {
        unsigned char hyouji, status;
        bool window, prompt;
    } cases[] = {{1, 1, true, true}, {1, 0, true, false}, {0, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.hyouji) << int(c.status));
        HyoujiStatus = c.hyouji;
        IbentStatus = c.status;
        headless::ClearRecords();
        DrawIbentWindow(S());
        const auto& draws = headless::Draws();
        if (!c.window) {
            EXPECT_TRUE(draws.empty());
            continue;
        }
        ASSERT_EQ(draws.size(), c.prompt ? 5u : 4u);
        EXPECT_EQ(draws[0].call, "DrawBox");
        EXPECT_EQ(std::vector<float>({draws[0].x, draws[0].y, draws[0].x2, draws[0].y2}),
                  std::vector<float>({60, 365, 580, 465}));
        EXPECT_EQ(draws[0].color, ColorBlack);
        EXPECT_EQ(draws[0].fill, 1);
        EXPECT_EQ(draws[0].blendMode, DX_BLENDMODE_ALPHA);
        EXPECT_EQ(draws[0].blendParam, 100);
        const char* lines[] = {"four", "five", "six", "\x81\xA5"};
        const float at[][2] = {{80, 375}, {80, 395}, {80, 415}, {500, 435}};
        for (std::size_t i = 1; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].call, "DrawFormatStringToHandle");
            EXPECT_EQ(draws[i].text, lines[i - 1]);
            EXPECT_EQ(draws[i].x, at[i - 1][0]);
            EXPECT_EQ(draws[i].y, at[i - 1][1]);
            EXPECT_EQ(draws[i].handle, FontHandle[0]);
            EXPECT_EQ(draws[i].color, ColorWhite);
            EXPECT_EQ(draws[i].blendMode, DX_BLENDMODE_NOBLEND);
        }
    }
    HyoujiStatus = IbentStatus = 1;
    S().pageBuffer->page = 0;
    headless::ClearRecords();
    DrawIbentWindow(S());
    ASSERT_GE(headless::Draws().size(), 3u);
    EXPECT_EQ(headless::Draws()[2].text, "100%");
}

TEST_F(EventRun, TheEventAfterABossTalksAtOnceAndLeavesTheRoom) {
    play.Folder().Write("datas/script/IBentScript1_1_07.nut", RecordingScript);
    play.Folder().Write("datas/ibentdata/StageIbentTextData1_1_07.csv", "a\nb\nc\n");
    ASSERT_TRUE(PlaceIbent(0, 0, 1, 1, 7, 1));
    ASSERT_TRUE(StartIbentAfterBoss(S()));
    S().ibentRunning = 1;
    IbentMode = 1;
    EXPECT_EQ(IbentNumber, -1);
    EXPECT_EQ(S().pageBuffer->pageCount, 1);
    headless::ClearRecords();
    play.Frame();
    EXPECT_EQ(IbentNumber, 0) << "frame -1 in the first frame: no fade";
    for (const auto& d : headless::Draws()) EXPECT_FALSE(d.call == "DrawBox" && d.x2 == 640) << "a fade box";
    play.Frame(Pad(PadDecide));
    EXPECT_EQ(S().ibentRunning, 0);
    EXPECT_EQ(S().roomChange, 1) << "a kind-1 event leads out of the room";
}

// The first kind-1 event in list order follows the boss, even when it runs
// already: its machine is closed and opened again, the later one is left.
TEST_F(EventRun, TheEventAfterABossIsTheFirstOfKindOneAlsoWhenItRuns) {
    for (const char* number : {"07", "08"}) {
        play.Folder().Write(std::string("datas/script/IBentScript1_1_") + number + ".nut", RecordingScript);
        play.Folder().Write(std::string("datas/ibentdata/StageIbentTextData1_1_") + number + ".csv", "a\nb\n");
    }
    ASSERT_TRUE(PlaceIbent(0, 0, 1, 0, 5, 1));
    ASSERT_TRUE(PlaceIbent(0, 0, 1, 1, 7, 1));
    ASSERT_TRUE(PlaceIbent(0, 0, 1, 1, 8, 1));
    const std::vector<Ibent*> events = PlayHarness::Members<Ibent>(IbentPool);
    ASSERT_EQ(events.size(), 3u);
    events[1]->Start();
    ASSERT_EQ(OpenIbentMachines(), 1);
    ASSERT_TRUE(StartIbentAfterBoss(S()));
    EXPECT_EQ(events[1]->running, 1);
    EXPECT_EQ(events[2]->running, 0);
    EXPECT_EQ(events[0]->running, 0);
    EXPECT_EQ(OpenIbentMachines(), 1);
}

// Two events running at once are both stepped every frame, and a skip that
// ends both leaves neither behind with its machine open.
TEST_F(EventRun, EveryRunningEventIsSteppedAndEveryOneThatEndsIsGone) {
    play.Folder().Write(ScriptFile, RecordingScript);
    play.Folder().Write("datas/script/IBentScript1_1_07.nut", RecordingScript);
    ASSERT_TRUE(PlaceIbent(0, 0, 1, 0, 7, 1));
    ASSERT_TRUE(PlaceIbent(0, 0, 1, 1, 7, 1));
    const std::vector<Ibent*> events = PlayHarness::Members<Ibent>(IbentPool);
    ASSERT_EQ(events.size(), 2u);
    for (Ibent* e : events) e->Start();
    S().ibentRunning = 1;
    IbentMode = 1;
    play.Run(8);
    EXPECT_EQ(events[0]->frame, 7);
    EXPECT_EQ(events[1]->frame, 7);
    ASSERT_EQ(OpenIbentMachines(), 2);
    play.Frame(Pad(PadSkip));
    EXPECT_EQ(S().ibentRunning, 0);
    EXPECT_FALSE(S().leaveAfterIbent) << "the first to end, of kind 0, decides";
    EXPECT_EQ(IbentPool->Count(), 0);
    EXPECT_EQ(OpenIbentMachines(), 0);
}

TEST_F(EventRun, TheShotGameRunsAnEventStartToEndOnOneMachineWithinTheCall) {
    play.Folder().Write(ScriptFile,
                        "function Ibent_Start() { SetTranceCnt(GetTranceCnt() * 10 + 1); getroottable().held <- 5; }\n"
                        "function Ibent(frame, page) { SetTranceCnt(0); }\n"
                        "function Ibent_End() { SetTranceCnt(GetTranceCnt() * 10 + held - 3); }\n");
    player->x = 120;
    PlaceEventAt(100);
    TranceCnt = 0;
    IbentFlag = 0;
    RunIbentAtOnce();
    EXPECT_EQ(TranceCnt, 1122) << "Ibent_Start twice, then Ibent_End twice seeing what Start left";
    EXPECT_EQ(IbentPool->Count(), 0);
    EXPECT_EQ(OpenIbentMachines(), 0);
    EXPECT_EQ(S().ibentRunning, 0);
    EXPECT_EQ(S().pageBuffer, nullptr);
    EXPECT_EQ(IbentFlag, 1) << "left as the start set it";
}

TEST(EventEnd, EndingPlayDuringAnEventClosesItsMachine) {
    {
        PlayHarness play({.stage = 0, .character = 0, .difficulty = 0, .gameData = KELVORRA_GAME_DATA});
        play.Start();
        play.Folder().Write("datas/script/IBentScript1_0_00.nut", RecordingScript);
        play.Frame();  // the opening talk starts, now with a script
        ASSERT_EQ(play.StageNow().ibentRunning, 1);
        EXPECT_EQ(OpenIbentMachines(), 1);
        play.StageNow().stageOver = 1;  // as a quit from the pause menu leaves it
        EXPECT_EQ(play.Frame(), 'T');
    }  // the play scene goes with the harness
    EXPECT_EQ(OpenIbentMachines(), 0);
}

TEST(EventReplacement, TheViewCentresOnThePlayerAsFarAsTheRoomAllows) {
    struct Case {
        double worldX, worldY;
        float screenX, screenY;
        double cameraX, cameraY;
    } cases[] = {
        {640, 640, 320, 240, 320, 400}, {100, 1100, 100, 300, 0, 800}, {320, 240, 320, 240, 0, 0},
        {960, 1040, 320, 240, 640, 800}, {1000, 100, 360, 100, 640, 0},
    };
    PlayHarness play({.stage = 0, .character = 0, .difficulty = 0, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    MyShip* p = PlayHarness::Members<MyShip>(MyShipPool).at(0);
    for (const Case& c : cases) {
        CameraX = 0;
        CameraY = 0;
        p->x = static_cast<float>(c.worldX);
        p->y = static_cast<float>(c.worldY);
        ReplacePlayersAndCamera();
        EXPECT_FLOAT_EQ(p->x, c.screenX) << c.worldX << "," << c.worldY;
        EXPECT_FLOAT_EQ(p->y, c.screenY) << c.worldX << "," << c.worldY;
        EXPECT_DOUBLE_EQ(CameraX, c.cameraX);
        EXPECT_DOUBLE_EQ(CameraY, c.cameraY);
    }
}

class SignRun : public EventRun {
protected:
    TextIbent* sign = nullptr;
    void PlaceSign() {
        play.Folder().Write("datas/ibentdata/StageTextIbentData1.csv", "@\nline a\nline b\nline c\n");
        // The sign's point 40 px straight above the player's point.
        PlaceTextIbent(static_cast<float>(CameraX + player->x), static_cast<float>(CameraY + player->y - 40), 32, 0);
        sign = PlayHarness::Members<TextIbent>(TextIbentPool).at(0);
        player->muki = 0;  // facing up
    }
};

// The sign's point at screen (320, 200); only three sides read it.
TEST_F(SignRun, ASignReadsFromBelowBelowLeftOrLevelOnTheLeft) {
    struct Case {
        float px, py;
        int muki;
        bool faces;
    } cases[] = {
        {320, 240, 0, true},   {320, 240, 3, true},   {300, 240, 1, true},  {345, 240, 2, true},
        {320, 240, 4, false},  {270, 240, 4, true},   {270, 240, 0, false}, {280, 200, 8, true},
        {280, 200, 4, false},  {320, 160, 16, false}, {360, 200, 24, false}, {370, 240, 28, false},
    };
    const float x = static_cast<float>(CameraX + 320), y = static_cast<float>(CameraY + 200);
    for (const Case& c : cases) {
        player->x = c.px;
        player->y = c.py;
        player->muki = static_cast<int16_t>(c.muki);
        PadHoldCount[KeyConfigTable[KeySlotDecide]] = 1;
        EXPECT_EQ(IsFacingPoint(*player, x, y), c.faces) << c.px << "," << c.py << " muki " << c.muki;
        PadHoldCount[KeyConfigTable[KeySlotDecide]] = 2;
        EXPECT_FALSE(IsFacingPoint(*player, x, y)) << "only a fresh press reads";
    }
}

TEST_F(SignRun, ASignOpensOnAPressFacingItAndClosesFiveFramesAfterItsLastPage) {
    PlaceSign();
    play.Frame(Pad(PadDecide));
    ASSERT_EQ(S().textIbentActive, 1);
    EXPECT_EQ(sign->active, 1);
    ASSERT_NE(S().signText, nullptr);
    EXPECT_EQ(S().signText->pageCount, 1);
    EXPECT_EQ(S().pageBuffer, nullptr) << "the sign keeps its own text";
    play.Frame(Pad(PadDecide));  // a hold count of 2: the opening press turns nothing
    EXPECT_EQ(sign->closeCount, 0);
    play.Frame();
    play.Frame(Pad(PadDecide));
    EXPECT_EQ(sign->closeCount, 5);
    play.Run(4);
    EXPECT_EQ(S().textIbentActive, 1);
    play.Frame();
    EXPECT_EQ(S().textIbentActive, 0);
    EXPECT_EQ(sign->active, 0);
    EXPECT_EQ(S().signText, nullptr);
}

TEST_F(SignRun, FacingAwayOrAnEventRunningKeepsTheSignShut) {
    PlaceSign();
    player->muki = 16;  // facing down, away from the sign
    play.Frame(Pad(PadDecide));
    EXPECT_EQ(S().textIbentActive, 0);

    player->muki = 0;
    player->x = 120;
    PlaceEventAt(100);
    play.Frame();
    ASSERT_EQ(S().ibentRunning, 1);
    play.Run(32);
    play.Frame(Pad(PadDecide));  // turns the (empty) talk, never opens the sign
    EXPECT_EQ(S().textIbentActive, 0);
    EXPECT_EQ(sign->active, 0);
}

}  // namespace
