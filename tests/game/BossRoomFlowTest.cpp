// A story boss room from its entrance to the room after it: the entrance
// talk, the flags of every phase, the talk after the boss, and the way out.
#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/player/MyShip.h"
#include "game/stage/BossFlag.h"
#include "game/stage/Stage.h"
#include "game/task/PlayPools.h"
#include "support/PlayHarness.h"

namespace {

MyShip* Player() {
    auto ships = PlayHarness::Members<MyShip>(MyShipPool);
    return ships.empty() ? nullptr : ships[0];
}

// Stands the player's feet on the first flag not yet touched.
void StepOnNextFlag() {
    MyShip* p = Player();
    if (!p) return;
    p->hp = 1800;  // the boss's shots are not what this test is about
    p->deathWait = 0;
    for (BossFlag* f : PlayHarness::Members<BossFlag>(BossFlagPool)) {
        if (f->touched) continue;
        p->x = static_cast<float>(f->x + 16 - CameraX);
        p->y = static_cast<float>(f->y + 16 - CameraY - 24);
        return;
    }
}

TEST(BossRoomFlowTest, ABeatenBossRoomIsRecordedAndLeftThroughItsExit) {
    PlayHarness play({.stage = 0, .character = 0, .difficulty = 0, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    play.FinishEvent();  // the stage's opening
    Stage& s = play.StageNow();
    s.entryX = 19;  // as the exit from room 22 leads in
    s.entryY = 34;
    s.ChangeRoom(12);
    ASSERT_EQ(s.bossBattle, 1);
    ASSERT_EQ(s.ibentRunning, 1) << "the entrance talk starts as the player arrives";
    play.FinishEvent();

    int frames = 0;
    while (!s.roomChange && frames < 20000) {
        StepOnNextFlag();
        if (s.ibentRunning) {
            frames += play.FinishEvent();
            continue;
        }
        ASSERT_EQ(play.Frame(), ' ');
        ++frames;
    }
    ASSERT_EQ(s.roomChange, 1) << "after " << frames << " frames, phase " << BossPhase;
    EXPECT_EQ(s.bossBattle, 0);
    EXPECT_EQ(s.clearedRooms[0], 12);
    EXPECT_EQ(s.roomCode, 22);
    EXPECT_EQ(s.stageOver, 0);
    play.Run(100);
    EXPECT_EQ(s.roomRow, 1);
    EXPECT_EQ(s.roomColumn, 2);
    EXPECT_EQ(s.roomChange, 0);
}

TEST(BossRoomFlowTest, TheEventAfterTheFinalBossAnswersCInTheFrameItEnds) {
    PlayHarness play({.stage = 1, .character = 2, .difficulty = 3, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    play.FinishEvent();
    Stage& s = play.StageNow();
    s.RecordClearedRoom(22);
    s.entryX = 5;  // as the exit from room 31 leads in
    s.entryY = 19;
    s.ChangeRoom(30);
    ASSERT_EQ(s.finalBossRoom, 1);
    char letter = ' ';
    for (int frame = 0; letter == ' ' && frame < 20000; ++frame) {
        StepOnNextFlag();
        letter = play.Frame({.pad = s.ibentRunning && frame % 2 == 0 ? PadSkip : 0});
    }
    EXPECT_EQ(letter, 'C');
    EXPECT_EQ(s.stageOver, 1);
    EXPECT_EQ(s.cleared, 1);
    EXPECT_EQ(s.clearedRooms[1], -1) << "the final room is not recorded as a cleared room";
}

}  // namespace
