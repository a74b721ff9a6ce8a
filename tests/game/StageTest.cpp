#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/stage/MoveObject.h"
#include "game/stage/Stage.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Input.h"
#include "support/PlayHarness.h"

namespace {

class StoryStage : public ::testing::Test {
protected:
    PlayHarness play{{.stage = 0, .character = 0, .difficulty = 2, .gameData = KELVORRA_GAME_DATA}};
    void SetUp() override {
        IbentFlag = 1;  // left set by an earlier shot game
        play.Start();
    }
    Stage& S() { return play.StageNow(); }
    // Opens the pause menu and lets it slide in.
    void OpenPause() {
        ASSERT_EQ(play.Frame({.pad = PadPause}), ' ');
        ASSERT_EQ(S().paused, 1);
        ASSERT_EQ(play.Run(30), ' ');
    }
};

TEST_F(StoryStage, EveryPlayStartsAbleToBomb) { EXPECT_EQ(IbentFlag, 0); }

TEST_F(StoryStage, ThePauseMenuHoldsPlayAndItsClosingPressDoesNothingInPlay) {
    OpenPause();
    headless::ClearRecords();
    EXPECT_EQ(play.Frame(), ' ');
    for (const auto& d : headless::Draws()) EXPECT_NE(d.drawMode, DX_DRAWMODE_BILINEAR) << "only the menu draws";
    EXPECT_EQ(play.Frame({.pad = PadDecide}), ' ');
    EXPECT_EQ(S().paused, 0);
    EXPECT_EQ(PadHoldCount[KeyConfigTable[KeySlotDecide]], 0) << "play resumes without the press";
    EXPECT_EQ(S().stageOver, 0);
}

TEST_F(StoryStage, QuittingFromThePauseMenuAnswersTInThatFrame) {
    OpenPause();
    EXPECT_EQ(play.Frame({.pad = PadDown}), ' ');
    EXPECT_EQ(play.Frame(), ' ');
    EXPECT_EQ(play.Frame({.pad = PadDecide}), 'T');
    EXPECT_EQ(S().cleared, 0);
}

TEST_F(StoryStage, ThePhaseClockStopsWhilePaused) {
    S().bossBattle = 1;
    PhaseTimer = 100;
    PhaseTransitionTimer = 0;
    play.Frame();
    EXPECT_EQ(PhaseTimer, 99);
    OpenPause();
    const int held = PhaseTimer;
    play.Run(5);
    EXPECT_EQ(PhaseTimer, held);
    PhaseTransitionTimer = 3;
    S().paused = 0;
    play.Frame();
    EXPECT_EQ(PhaseTimer, held) << "no count during a phase transition";
    S().bossBattle = 0;
}

TEST_F(StoryStage, BossRoomsArmTheBattleAndOnlyTheFinalRoomIsFinal) {
    // Room 12 holds boss 0, room 33 the final boss (our data set).
    S().ChangeRoom(12);
    EXPECT_EQ(S().bossBattle, 1);
    EXPECT_EQ(S().finalBossRoom, 0);
    EXPECT_EQ(S().enemyData->bossId, 0);
    ASSERT_NE(S().bossFlags, nullptr);
    EXPECT_EQ(PhaseTimer, S().bossFlags->FlagCount(0) * 1200);
    EXPECT_EQ(PhaseTimeLimit, PhaseTimer);
    EXPECT_EQ(BossPhaseHP, S().bossFlags->PhaseHP(1));

    S().ChangeRoom(33);
    EXPECT_EQ(S().finalBossRoom, 1);
    EXPECT_EQ(headless::FileNameOfSound(S().bgm->handle), "datas/BGM/boss.wav");
    EXPECT_TRUE(headless::IsSoundPlaying(S().bgm->handle));

    S().ChangeRoom(31);
    EXPECT_EQ(S().bossBattle, 1);
    EXPECT_EQ(S().finalBossRoom, 0) << "the final boss met before does not make this room final";
    S().ChangeRoom(22);
    EXPECT_EQ(S().bossBattle, 0);
}

TEST_F(StoryStage, LeavingABossRoomRecordsItAndTakesTheExitMarkedForAfterTheEvent) {
    S().ChangeRoom(12);
    S().roomCode = 99;  // whatever led here, the room itself is recorded
    S().LeaveBossRoom();
    EXPECT_EQ(S().roomChange, 0) << "nothing happens unless the event after the boss ended";
    S().leaveAfterIbent = 1;
    PhaseTimer = 77;
    S().LeaveBossRoom();
    EXPECT_EQ(S().roomChange, 1);
    EXPECT_EQ(S().clearedRooms[0], 12);
    EXPECT_EQ(S().clearedRooms[1], -1);
    EXPECT_EQ(PhaseTimer, 0);
    EXPECT_EQ(S().roomCode, 22);
    EXPECT_EQ(S().entryX, 19);
    EXPECT_EQ(S().entryY, 5);
    EXPECT_EQ(S().stageOver, 0);

    // The fade then loads room 22, whose exit back into 12 is gone.
    S().roomChange = 0;
    S().ChangeRoom(22);
    for (const MoveObject* m : PlayHarness::Members<MoveObject>(MoveObjectPool)) EXPECT_NE(m->targetRoom, 12);

    S().ChangeRoom(33);
    S().leaveAfterIbent = 1;
    S().LeaveBossRoom();
    EXPECT_EQ(S().stageOver, 1);
    EXPECT_EQ(S().cleared, 1);
    EXPECT_EQ(S().clearedRooms[1], -1);
}

TEST_F(StoryStage, AnEleventhClearedRoomIsNotRecorded) {
    for (int i = 0; i < 11; ++i) S().RecordClearedRoom(10 + i);
    EXPECT_EQ(S().ClearedRoomCount(), 10);
    EXPECT_EQ(S().clearedRooms[9], 19);
    EXPECT_FALSE(S().IsClearedRoom(20));
}

TEST_F(StoryStage, TheFinalRoomOpensAfterThreeClearedBossRooms) {
    auto targets = [] {
        std::vector<int> out;
        for (const MoveObject* m : PlayHarness::Members<MoveObject>(MoveObjectPool)) out.push_back(m->targetRoom);
        return out;
    };
    auto has = [](const std::vector<int>& v, int room) { return std::find(v.begin(), v.end(), room) != v.end(); };
    EXPECT_FALSE(has(targets(), 33));
    for (int room : {12, 31, 52}) S().RecordClearedRoom(room);
    S().ChangeRoom(32);
    EXPECT_TRUE(has(targets(), 33));
    EXPECT_FALSE(has(targets(), 31));
}

}  // namespace
