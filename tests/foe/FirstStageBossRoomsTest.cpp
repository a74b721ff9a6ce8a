// The first stage's boss rooms of our data set, and Warbel's of the second,
// in a story game: the talk
// that walks the boss in, its attacks through all four phases while a player
// touches the flags, the talk after the boss, and the way on or the stage's end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/foe/Frosk.h"
#include "game/foe/Glimra.h"
#include "game/foe/Noctel.h"
#include "game/foe/Warbel.h"
#include "game/task/MakeRecord.h"
#include "support/PlayHarness.h"
#include "BossRoomPlay.h"

namespace {

using boss_room::Keep;
using boss_room::ReadTalk;

// What the boss's routine asked for, by the phase running when it asked.
struct Asked {
    int shots = 0;
    int lasers = 0;
    int smiles = 0;
    std::vector<int> titles;  // set x 10 + index
};
Asked InPhase[5];

struct Room {
    int stage, room, entryX, entryY;
    int difficulty;
    const char* boss;
    int titleSet;
    std::vector<int> titleIndex;  // by phase; -1 none
    bool lasers, smiles, last;
};

std::string BossClassOf(Enemy* e) {
    if (dynamic_cast<Glimra*>(e)) return "Glimra";
    if (dynamic_cast<Noctel*>(e)) return "Noctel";
    if (dynamic_cast<Warbel*>(e)) return "Warbel";
    if (dynamic_cast<Frosk*>(e)) return "Frosk";
    return "other";
}

class FirstStageBossRoomsTest : public ::testing::TestWithParam<Room> {
protected:
    void SetUp() override {
        for (Asked& a : InPhase) a = Asked{};
        MakeRecorder = [](const MakeRecord& r) {
            if (BossPhase < 0 || BossPhase > 4) return;
            Asked& a = InPhase[BossPhase];
            if (!std::strncmp(r.maker, "CreateBullet", 12)) ++a.shots;
            if (!std::strcmp(r.maker, "Lazer001")) ++a.lasers;
            if (!std::strcmp(r.maker, "IbentSmile")) ++a.smiles;
            if (!std::strcmp(r.maker, "SpellCardTitle")) a.titles.push_back(r.A * 10 + r.B);
        };
    }
    void TearDown() override { MakeRecorder = nullptr; }
};

TEST_P(FirstStageBossRoomsTest, WalkInFightThroughEveryPhaseTalkAndGoOn) {
    const Room& r = GetParam();
    PlayHarness play({.stage = r.stage, .character = 1, .difficulty = r.difficulty, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    play.FinishEvent();  // the stage's opening
    Stage& s = play.StageNow();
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

    // The walk-in talk: the boss steps forward, turned by the script, and
    // stands idle until the talk ends.
    ASSERT_EQ(s.ibentRunning, 1);
    ReadTalk(play);
    EXPECT_EQ(boss->active, 1);
    EXPECT_GT(boss->y, startY + 40) << "the talk walks the boss in";
    EXPECT_EQ(boss->frame, 0);
    EXPECT_EQ(boss->frameCount, 0);

    for (int phase = 0; phase < 4; ++phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        ASSERT_EQ(BossPhase, phase);
        // A while of the boss's attack, then every flag of the phase.
        for (int f = 0; f < 300 && BossPhase == phase; ++f) {
            Keep(false);
            ASSERT_EQ(play.Frame(), ' ');
        }
        EXPECT_EQ(boss->lastPhase, phase);
        EXPECT_GE(boss->frame, 298) << "the phase clock runs but for its approaches";
        int frames = 0;
        while (BossPhase == phase && PhaseTransitionTimer == 0 && frames++ < 3000) {
            Keep(true);
            ASSERT_EQ(play.Frame(), ' ');
        }
        EXPECT_GT(PhaseTimer, 0) << "ended by its flags, not by time";
        EXPECT_GT(InPhase[phase].shots, 0);
        // Between phases the boss stands and gathers sparks; its clock waits.
        const int clock = boss->frame;
        while (BossPhase == phase && frames++ < 3000) {
            Keep(false);
            ASSERT_EQ(play.Frame(), ' ');
            if (BossPhase == phase) {
                ASSERT_EQ(boss->frame, clock);
            }
        }
        const int title = r.titleIndex[phase];
        EXPECT_EQ(InPhase[phase].titles, title < 0 ? std::vector<int>{} : std::vector<int>{r.titleSet * 10 + title});
    }
    EXPECT_EQ(BossPhase, 4);
    EXPECT_EQ(PhaseTransitionTimer, 150);
    EXPECT_EQ(InPhase[1].lasers > 0, r.lasers);
    EXPECT_EQ(InPhase[0].smiles > 0, r.smiles);

    // The end countdown, then the talk after the boss.
    int frames = 0;
    while (!s.ibentRunning && frames++ < 400) {
        Keep(false);
        ASSERT_EQ(play.Frame(), ' ');
    }
    ASSERT_EQ(s.ibentRunning, 1) << "the talk after the boss";
    EXPECT_EQ(InPhase[4].shots, 0) << "a beaten boss fires no more";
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

INSTANTIATE_TEST_SUITE_P(Rooms, FirstStageBossRoomsTest,
                         ::testing::Values(Room{0, 12, 19, 34, 0, "Glimra", 1, {-1, 0, 1, 2}, false, true, false},
                                           Room{0, 31, 34, 19, 1, "Noctel", 0, {0, 1, 2, 3}, true, false, false},
                                           Room{0, 52, 19, 5, 2, "Warbel", 3, {0, 1, 2, 3}, false, true, false},
                                           Room{0, 33, 5, 19, 3, "Frosk", 2, {0, 1, 2, 3}, false, false, true},
                                           Room{1, 50, 19, 5, 1, "Warbel", 3, {0, 1, 2, 3}, false, true, false}),
                         [](const auto& info) { return std::string(info.param.boss) + std::to_string(info.param.stage); });

}  // namespace
