// The shot game's stage step and the scene's letters: pause, boss rooms won
// by the boss's hit points, the final fade, defeat.
#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/foe/Enemy.h"
#include "game/stage/Stage.h"
#include "game/task/PlayPools.h"
#include "shell/Input.h"
#include "support/ShotPlay.h"

namespace {

class ShotStageTest : public ShotPlay {
protected:
    Stage& S() { return play.StageNow(); }
    // Enters a room as the fade's half does.
    void Enter(int roomNo) {
        S().roomCode = roomNo;
        S().ChangeRoom(roomNo);
    }
    // Ends the battle's last phase as a boss's hit points running out does,
    // and runs until the stage leaves the battle; answers the frames it took.
    int BeatTheLastPhase() {
        BossPhase = 3;
        BossHPOut = 1;
        int frames = 0;
        while (S().bossBattle && frames < 400) {
            EXPECT_EQ(play.Frame(), ' ');
            ++frames;
        }
        return frames;
    }
};

TEST_F(ShotStageTest, QuittingFromThePauseMenuAnswersT) {
    ASSERT_EQ(play.Frame({.pad = PadPause}), ' ');
    ASSERT_EQ(S().paused, 1);
    ASSERT_EQ(play.Run(30), ' ');
    EXPECT_EQ(play.Frame({.pad = PadDown}), ' ');
    EXPECT_EQ(play.Frame(), ' ');
    EXPECT_EQ(play.Frame({.pad = PadDecide}), 'T');
    EXPECT_EQ(S().cleared, 0);
}

TEST_F(ShotStageTest, ThePhaseClockRunsOnlyInAPhaseOfABattle) {
    Enter(31);
    ASSERT_EQ(S().bossBattle, 1);
    ASSERT_EQ(EnemyPool->Count(), 1);
    Enemy* boss = static_cast<Enemy*>(EnemyPool->active->next);
    EXPECT_EQ(boss->isBoss, 1);
    EXPECT_EQ(boss->active, 1) << "the shot game's room set-up wakes the boss";
    const int start = PhaseTimer;
    ASSERT_GT(start, 0);
    EXPECT_EQ(PhaseTimeLimit % 2400, 0) << "2400 frames a flag in the shot game";
    play.Run(10);
    EXPECT_EQ(PhaseTimer, start - 10);
    PhaseTransitionTimer = 50;
    play.Frame();
    EXPECT_EQ(PhaseTimer, start - 10);
    PhaseTransitionTimer = 0;
    PhaseTimer = 1;  // the phase runs out of time: the transition starts
    play.Frame();
    EXPECT_EQ(PhaseTimer, 0);
    EXPECT_EQ(PhaseTransitionTimer, 100);
}

// An ordinary boss room, beaten: the room is recorded and play moves on
// through the exit marked for after the boss, with no event.
TEST_F(ShotStageTest, ABeatenBossLeadsOnThroughItsRoomsAfterBossExit) {
    Enter(31);
    ASSERT_EQ(S().bossBattle, 1);
    ASSERT_EQ(S().finalBossRoom, 0);
    // The end countdown turns true 149 frames after the frame that ended the phase.
    EXPECT_EQ(BeatTheLastPhase(), 150);
    EXPECT_EQ(S().roomChange, 1);
    EXPECT_EQ(S().stageOver, 0);
    EXPECT_EQ(S().clearedRooms[0], 31);
    EXPECT_EQ(S().clearedRooms[1], -1);
    EXPECT_EQ(PhaseTimer, 0);
    EXPECT_EQ(PhaseTransitionTimer, 1);
    EXPECT_EQ(S().roomCode, 32);
    EXPECT_EQ(S().entryX, 5);
    EXPECT_EQ(S().entryY, 19);
    EXPECT_EQ(S().ibentRunning, 0);
    EXPECT_EQ(play.Run(99), ' ');
    EXPECT_EQ(S().roomChange, 0);
    EXPECT_EQ(S().roomRow, 2);
    EXPECT_EQ(S().roomColumn, 2);
    EXPECT_EQ(PhaseTransitionTimer, 1) << "kept until the next boss room";
    EXPECT_EQ(play.Run(30), ' ');
}

// The final boss room: the fade runs its 100 frames, reloading the room
// behind it, and the scene answers 'E' in the frame after.
TEST_F(ShotStageTest, TheFinalBossEndsTheStageAfterTheFade) {
    Enter(33);
    ASSERT_EQ(S().finalBossRoom, 1);
    EXPECT_EQ(BeatTheLastPhase(), 150);
    EXPECT_EQ(S().roomChange, 1);
    EXPECT_EQ(S().stageOver, 1);
    EXPECT_EQ(S().cleared, 1);
    EXPECT_EQ(S().clearedRooms[0], -1);
    int frames = 0;
    char letter = ' ';
    while (letter == ' ' && frames < 300) {
        letter = play.Frame();
        ++frames;
    }
    EXPECT_EQ(letter, 'E');
    EXPECT_EQ(frames, 100) << "99 more frames of fade, then the letter";
    EXPECT_EQ(S().roomRow, 2);
    EXPECT_EQ(S().roomColumn, 3);
}

TEST_F(ShotStageTest, ADefeatAnswersE) {
    Player().lives = 0;
    Player().hp = 1;
    PlaceShot(PlayerX(), PlayerY() + 24, 8);
    int frames = 0;
    char letter = ' ';
    while (letter == ' ' && frames < 400) {
        letter = play.Frame();
        ++frames;
    }
    EXPECT_EQ(letter, 'E');
    EXPECT_EQ(S().stageOver, 0) << "a defeat leaves the stage's flags alone";
}

}  // namespace
