// Enemies and a boss battle inside a running story game of our data set.
#include <cmath>
#include <map>
#include <numbers>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/foe/Enemy2.h"
#include "game/foe/Enemy4.h"
#include "game/foe/Enemy5.h"
#include "game/foe/Enemy6.h"
#include "game/foe/EnemyFactory.h"
#include "game/player/MyShip.h"
#include "game/shot/TimedShots.h"
#include "game/stage/BossFlag.h"
#include "platform/Headless.h"
#include "shell/Resources.h"
#include "support/PlayHarness.h"

namespace {

constexpr double Pi = std::numbers::pi;

struct Fired {
    int count = 0;
    int kind = -1;
    bool ring = false;
    double speed = 0;
    std::vector<double> angles;
};

// Shots made in a frame have moved once by its end.
Fired FiredThisFrame() {
    Fired f;
    for (Bullet* b : PlayHarness::Members<Bullet>(BulletPool)) {
        if (b->frame != 1) continue;
        ++f.count;
        f.kind = b->kind;
        f.ring = dynamic_cast<Bullet011*>(b) != nullptr;
        f.speed = b->speed;
        f.angles.push_back(b->angle);
    }
    return f;
}

struct Expected {
    int pattern;
    int volleys[4];    // within 300 frames, by difficulty
    int perVolley[4];  // shots per volley
    int kind;
    bool ring;
    double speed[4];  // before the speed factor
    bool unscaled = false;
};

const Expected Shared[] = {
    {0, {9, 11, 16, 22}, {3, 3, 5, 5}, 1, false, {3, 3.25, 3.5, 3.75}},
    {1, {4, 6, 8, 12}, {1, 2, 3, 5}, 1, false, {5, 5, 5, 5}},
    {2, {2, 4, 4, 6}, {9, 9, 9, 9}, 1, false, {4, 4, 4, 4}},
    {3, {2, 3, 3, 4}, {18, 20, 24, 28}, 6, true, {3, 3, 3, 3}},
};
const Expected Own25[] = {
    {4, {10, 14, 17, 26}, {1, 1, 1, 1}, 6, false, {5, 5, 5, 5}},
    {5, {3, 4, 4, 5}, {20, 20, 20, 20}, 8, true, {2.5, 2.5, 2.5, 2.5}},
    {6, {3, 4, 4, 5}, {20, 20, 20, 20}, 8, true, {2.5, 2.5, 2.5, 2.5}},
};
const Expected Own4[] = {
    {4, {30, 88, 90, 132}, {4, 4, 4, 4}, 4, false, {0.5, 0.5, 0.5, 0.5}, true},
    {5, {10, 17, 27, 40}, {6, 6, 10, 14}, 8, false, {3, 3.25, 3.5, 3.75}},
};

class PlayedFoeTest : public ::testing::Test {
protected:
    // A story game moved, before its first frame, into a room of our data
    // set; the first frame then lets the player publish where it stands.
    void StartStory(int stage, int room, int entryX = 19, int entryY = 19) {
        play.reset();  // the old game folder goes before the new one is made
        play = std::make_unique<PlayHarness>(PlaySetup{.stage = stage, .character = 1, .gameData = KELVORRA_GAME_DATA});
        play->Start();
        Stage& s = play->StageNow();
        s.entryX = entryX;
        s.entryY = entryY;
        s.ChangeRoom(room);
        ASSERT_EQ(s.ibentRunning, 0);
        auto ships = PlayHarness::Members<MyShip>(MyShipPool);
        ASSERT_EQ(ships.size(), 1u);
        player = ships[0];
        play->Frame();
    }

    // An enemy 400 px left of the player on the open floor of a quiet
    // room, run for 300 frames with the player standing still; the shots of
    // each frame are checked and cleared.
    void RunEnemy(int kind, const Expected& e, int nanido, const char* who) {
        SCOPED_TRACE(std::string(who) + " pattern " + std::to_string(e.pattern) + " nanido " + std::to_string(nanido));
        ClearTaskPool(EnemyPool);
        ClearTaskPool(BulletPool);
        Nanido = nanido;
        RankGauge = 0;
        const float startX = PlayerWorldX - 400, y = PlayerWorldY;
        Enemy* enemy = CreateEnemy(0, e.pattern, startX, y, kind, 1, 16);
        ASSERT_NE(enemy, nullptr);
        int volleys = 0;
        for (int f = 0; f < 300; ++f) {
            ASSERT_EQ(play->Frame(), ' ') << "frame " << f;
            Fired fired = FiredThisFrame();
            ClearTaskPool(BulletPool);
            if (fired.count == 0) continue;
            ++volleys;
            ASSERT_EQ(fired.count, e.perVolley[nanido]) << "frame " << f;
            EXPECT_EQ(fired.kind, e.kind);
            EXPECT_EQ(fired.ring, e.ring);
            EXPECT_NEAR(fired.speed, e.speed[nanido] * (e.unscaled ? 1 : 0.75), 1e-5);
            if (e.pattern <= 2) {
                // The fans centre on the aim, straight right at the player.
                double sum = 0;
                for (double a : fired.angles) sum += a;
                if (fired.count % 2 == 1) {
                    EXPECT_NEAR(sum / fired.count, 0, 1e-3) << "frame " << f;
                }
            }
        }
        EXPECT_EQ(volleys, e.volleys[nanido]);
        // Chasers walk 1.2 px a frame straight at the player; a standing enemy stays.
        const float walked = enemy->x - startX;
        EXPECT_NEAR(walked, kind == 1 && SelectedStage == 0 ? 0 : 360, 0.05);
        EXPECT_FLOAT_EQ(enemy->y, y);
    }

    // Pad bits that walk the player's feet toward a world point.
    PlayInput WalkTo(float tx, float ty) const {
        const double fx = player->x + CameraX, fy = player->y + 24 + CameraY;
        int pad = 0;
        if (tx < fx - 4) pad |= PadLeft;
        if (tx > fx + 4) pad |= PadRight;
        if (ty < fy - 4) pad |= PadUp;
        if (ty > fy + 4) pad |= PadDown;
        return PlayInput{.pad = pad};
    }

    // The flag the player is to touch next: the phase's newest, untouched.
    static BossFlag* NextFlag() {
        auto flags = PlayHarness::Members<BossFlag>(BossFlagPool);
        return flags.empty() || flags.back()->touched ? nullptr : flags.back();
    }

    // Frames until the running phase ends, walking to each flag in turn.
    int WalkThePhase(int limit) {
        const int phase = BossPhase;
        int frames = 0;
        while (PhaseTransitionTimer == 0 && BossPhase == phase && frames < limit) {
            BossFlag* flag = NextFlag();
            play->Frame(flag ? WalkTo(flag->x + 16, flag->y + 16) : PlayInput{});
            ++frames;
        }
        return frames;
    }

    std::unique_ptr<PlayHarness> play;
    MyShip* player = nullptr;
};

TEST_F(PlayedFoeTest, OrdinaryEnemiesOfEveryKindOnEveryDifficulty) {
    StartStory(0, 42);
    for (int nd = 0; nd < 4; ++nd) {
        for (const Expected& e : Shared) RunEnemy(1, e, nd, "standing Enemy2");
        for (const Expected& e : Own25) RunEnemy(1, e, nd, "standing Enemy2");
    }
    StartStory(1, 52);
    for (int nd = 0; nd < 4; ++nd) {
        for (int kind : {0, 1}) {
            for (const Expected& e : Shared) RunEnemy(kind, e, nd, "Enemy5");
            for (const Expected& e : Own25) RunEnemy(kind, e, nd, "Enemy5");
        }
        for (const Expected& e : Shared) RunEnemy(2, e, nd, "Enemy4");
        for (const Expected& e : Own4) RunEnemy(2, e, nd, "Enemy4");
    }
}

// The rooms of our data set bring their own enemies, and the standing ones fire at once.
TEST_F(PlayedFoeTest, DataSetRoomsFieldTheirEnemies) {
    struct Case {
        int stage, room;
        int enemy2, enemy4, enemy5, enemy6 = 0;
    } cases[] = {{0, 21, 3, 0, 0}, {0, 42, 3, 0, 0}, {1, 12, 0, 3, 0}, {1, 32, 0, 0, 2},
                 {1, 13, 0, 0, 0, 1}, {1, 31, 0, 0, 0, 1}, {1, 40, 0, 0, 0, 1}, {1, 53, 0, 0, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " room " + std::to_string(c.room));
        StartStory(c.stage, c.room);
        int e2 = 0, e4 = 0, e5 = 0, e6 = 0;
        for (Enemy* e : PlayHarness::Members<Enemy>(EnemyPool)) {
            e6 += dynamic_cast<Enemy6*>(e) != nullptr;
            e2 += dynamic_cast<Enemy2*>(e) != nullptr;
            e4 += dynamic_cast<Enemy4*>(e) != nullptr;
            e5 += dynamic_cast<Enemy5*>(e) != nullptr;
        }
        EXPECT_EQ(e2, c.enemy2);
        EXPECT_EQ(e4, c.enemy4);
        EXPECT_EQ(e5, c.enemy5);
        EXPECT_EQ(e6, c.enemy6);
        int fired = 0;
        for (int f = 0; f < 60; ++f) {
            play->Frame();
            fired += FiredThisFrame().count;
        }
        EXPECT_GT(fired, 0);
    }
}

// The play frame draws the enemies near the player from their sheets.
TEST_F(PlayedFoeTest, EnemiesAreDrawnFromTheirSheets) {
    auto drawn = [](int handle) {
        int n = 0;
        for (const headless::DrawRecord& d : headless::Draws()) n += d.handle == handle && d.call == "DrawRotaGraphF";
        return n;
    };
    StartStory(0, 42);
    ClearTaskPool(EnemyPool);
    CreateEnemy(0, -1, PlayerWorldX, PlayerWorldY - 100, 1, 2, 16);  // standing, so awake and facing the player
    headless::ClearRecords();
    play->Frame();
    EXPECT_EQ(drawn(ZakoSheet[2][6]), 1);  // facing down, first walking cell

    StartStory(1, 52);
    ClearTaskPool(EnemyPool);
    CreateEnemy(0, -1, PlayerWorldX - 100, PlayerWorldY, 2, 0, 16);
    CreateEnemy(1, -1, PlayerWorldX + 100, PlayerWorldY, 0, 5, 16);
    CreateEnemy(2, -1, PlayerWorldX + 150, PlayerWorldY, 3, 5, 16);
    headless::ClearRecords();
    play->Frame();
    EXPECT_EQ(drawn(YureiSheet[0]), 2);   // the body glow, then a first spark
    EXPECT_EQ(drawn(YureiSheet[1]), 2);
    EXPECT_EQ(drawn(BossSheet[7][24]), 1);  // colour 5 takes row 7; facing left
    EXPECT_EQ(drawn(BossSheet[8][24]), 1);  // Enemy6 has no colour of its own
}

// Boss room 12 of the first stage: phases of 2, 3, 4 and 2 flags. The player
// walks to the flags of phases 0, 1 and 3 and lets phase 2 run out.
TEST_F(PlayedFoeTest, AStoryBossRoomThroughAllItsPhases) {
    // In by the middle of the room, away from the square of its walk-in event.
    StartStory(0, 12, 19, 20);
    Stage& stage = play->StageNow();
    ASSERT_EQ(stage.bossBattle, 1);
    EXPECT_EQ(PhaseTimeLimit, 2400);
    EXPECT_EQ(SpellBonus, 1000 * 1 * 2);

    const int flagsPerPhase[4] = {2, 3, 4, 2};
    for (int phase = 0; phase < 3; ++phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        ASSERT_EQ(BossPhase, phase);
        const int limit = phase == 2 ? 0 : 2000;
        WalkThePhase(limit);
        if (phase == 2) {
            // Standing still: the phase runs out after its 4800 frames.
            int frames = 0;
            while (PhaseTransitionTimer == 0 && frames < 6000) {
                play->Frame();
                ++frames;
            }
            EXPECT_EQ(PhaseTimer, 0);
            EXPECT_EQ(FlagsTouched, 0);
        } else {
            EXPECT_EQ(FlagsTouched, flagsPerPhase[phase]);
            EXPECT_GT(PhaseTimer, 0);
        }
        ASSERT_EQ(PhaseTransitionTimer, 100);
        EXPECT_EQ(BossFlagPool->Count(), 0);
        const int timer = PhaseTimer;
        play->Run(99);
        EXPECT_EQ(BossPhase, phase);
        EXPECT_EQ(PhaseTimer, timer);  // no count-down between phases
        play->Frame();
        ASSERT_EQ(BossPhase, phase + 1);
        EXPECT_EQ(PhaseTimeLimit, flagsPerPhase[phase + 1] * 1200);
        EXPECT_EQ(SpellBonus, 2000);
        EXPECT_EQ(GrazeBonus, 0);
    }

    const int scoreBefore = Score;
    WalkThePhase(2000);
    ASSERT_EQ(BossPhase, 4);
    EXPECT_EQ(FlagsTouched, 2);
    const int percent = PhaseTimer * 100 / 7200 + 25;
    EXPECT_GT(percent, 25);
    EXPECT_EQ(Score - scoreBefore, static_cast<int>(2000 * (percent / 100.0f)));
    EXPECT_EQ(SpellBonus, 0);
    EXPECT_EQ(PhaseTransitionTimer, 150);
    EXPECT_EQ(BossFlagPool->Count(), 2);  // the last phase's flags stay

    play->Run(148);
    EXPECT_EQ(stage.bossBattle, 1);
    play->Frame();
    EXPECT_EQ(stage.bossBattle, 0);
    EXPECT_EQ(PhaseTransitionTimer, 150);
    EXPECT_EQ(BossPhase, 4);
}

}  // namespace
