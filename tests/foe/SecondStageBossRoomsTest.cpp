// The second stage's boss rooms of our data set in a story game: the talk
// that walks the boss in, its attacks through all four phases while a player
// touches the flags, the talk after the boss, and the way on or the stage's end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/GameGlobals.h"
#include "game/foe/Bonzu.h"
#include "game/foe/Kadavo.h"
#include "game/foe/Quorv.h"
#include "game/task/MakeRecord.h"
#include "support/PlayHarness.h"
#include "BossRoomPlay.h"

namespace {

using boss_room::Keep;
using boss_room::ReadTalk;

// Shots asked of the factories, by the phase running when they were asked.
int ShotsInPhase[5];

struct Room {
    int room, entryX, entryY;
    int difficulty;
    const char* boss;
    bool last;
};

class SecondStageBossRoomsTest : public ::testing::TestWithParam<Room> {
protected:
    void SetUp() override {
        std::memset(ShotsInPhase, 0, sizeof ShotsInPhase);
        MakeRecorder = [](const MakeRecord& r) {
            if (!std::strncmp(r.maker, "CreateBullet", 12) && BossPhase >= 0 && BossPhase <= 4) ++ShotsInPhase[BossPhase];
        };
    }
    void TearDown() override { MakeRecorder = nullptr; }
};

std::string BossClassOf(Enemy* e) {
    if (dynamic_cast<Quorv*>(e)) return "Quorv";
    if (dynamic_cast<Bonzu*>(e)) return "Bonzu";
    if (dynamic_cast<Kadavo*>(e)) return "Kadavo";
    return "other";
}

TEST_P(SecondStageBossRoomsTest, WalkInFightThroughEveryPhaseTalkAndGoOn) {
    const Room& r = GetParam();
    PlayHarness play({.stage = 1, .character = 0, .difficulty = r.difficulty, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    play.FinishEvent();  // the stage's opening
    Stage& s = play.StageNow();
    if (r.last) {
        s.RecordClearedRoom(22);  // the final room opens once a boss room is cleared
        s.RecordClearedRoom(44);
    }
    s.entryX = r.entryX;
    s.entryY = r.entryY;
    s.ChangeRoom(r.room);
    ASSERT_EQ(s.bossBattle, 1);
    ASSERT_EQ(s.finalBossRoom, r.last ? 1 : 0);
    auto enemies = PlayHarness::Members<Enemy>(EnemyPool);
    ASSERT_EQ(enemies.size(), 1u);
    Boss* boss = static_cast<Boss*>(enemies[0]);
    EXPECT_EQ(BossClassOf(boss), r.boss);
    const float startY = boss->y;

    // The walk-in talk: the boss steps forward and stands idle until it ends.
    ASSERT_EQ(s.ibentRunning, 1);
    ReadTalk(play);
    EXPECT_EQ(boss->active, 1);
    EXPECT_GT(boss->y, startY + 40) << "the talk walks the boss in";
    EXPECT_EQ(boss->frame, 0);

    for (int phase = 0; phase < 4; ++phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        ASSERT_EQ(BossPhase, phase);
        // A while of the boss's attack, then every flag of the phase.
        for (int f = 0; f < 240 && BossPhase == phase; ++f) {
            Keep(false);
            ASSERT_EQ(play.Frame(), ' ');
        }
        EXPECT_EQ(boss->lastPhase, phase);
        EXPECT_GT(boss->frame, 120) << "the phase clock runs but for its approaches";
        int frames = 0;
        while (BossPhase == phase && PhaseTransitionTimer == 0 && frames++ < 3000) {
            Keep(true);
            ASSERT_EQ(play.Frame(), ' ');
        }
        EXPECT_GT(PhaseTimer, 0) << "ended by its flags, not by time";
        const bool fires = phase == 0 || std::string(r.boss) != "Quorv";
        if (fires) EXPECT_GT(ShotsInPhase[phase], 0);
        else EXPECT_EQ(ShotsInPhase[phase], 0);
        while (BossPhase == phase && frames++ < 3000) {
            Keep(false);
            ASSERT_EQ(play.Frame(), ' ');
        }
    }
    EXPECT_EQ(BossPhase, 4);
    EXPECT_EQ(PhaseTransitionTimer, 150);

    // The end countdown, then the talk after the boss.
    int frames = 0;
    while (!s.ibentRunning && frames++ < 400) {
        Keep(false);
        ASSERT_EQ(play.Frame(), ' ');
    }
    ASSERT_EQ(s.ibentRunning, 1) << "the talk after the boss";
    EXPECT_EQ(ShotsInPhase[4], 0) << "a beaten boss fires no more";
    const char letter = ReadTalk(play);
    if (r.last) {
        EXPECT_EQ(letter, 'C');
        EXPECT_EQ(s.stageOver, 1);
        EXPECT_EQ(s.cleared, 1);
        return;
    }
    EXPECT_EQ(letter, ' ');
    EXPECT_EQ(s.clearedRooms[0], r.room);
    play.Run(120);
    EXPECT_NE(s.roomRow * 10 + 10 + s.roomColumn, r.room) << "on through the exit for after the talk";
    EXPECT_EQ(s.bossBattle, 0);
}

INSTANTIATE_TEST_SUITE_P(Rooms, SecondStageBossRoomsTest,
                         ::testing::Values(Room{22, 19, 34, 1, "Quorv", false}, Room{44, 5, 19, 2, "Bonzu", false},
                                           Room{30, 34, 19, 3, "Kadavo", true}),
                         [](const auto& info) { return std::string(info.param.boss); });

}  // namespace
