// The laser enemy of the second stage in a running story game: what its
// programme makes, frame by frame, over two cycles on every difficulty, read
// from the makers' records; and its walking and standing.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "FoeWorld.h"
#include "game/GameGlobals.h"
#include "game/foe/Enemy6.h"
#include "game/foe/EnemyFactory.h"
#include "game/player/MyShip.h"
#include "game/shot/DroppingShots.h"
#include "game/shot/Lazer.h"
#include "game/task/MakeRecord.h"
#include "platform/Headless.h"
#include "shell/SoundEffect.h"
#include "support/PlayHarness.h"

namespace {

constexpr double Pi = std::numbers::pi;

// What one played frame left behind. n, x0 and y0 are read before the frame, everything else after
// it, so the distance between the two places is the step walked in that frame.
struct FrameLog {
    int n = 0;  // the enemy's frame in its Move
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double facing = 0;
    unsigned char stopped = 0;
    bool shotSound = false, laserSound = false;
    int lasers = 0;
    std::vector<MakeRecord> made;
};

// The hook is a plain function and reaches the list through this pointer. Keep does not test it,
// so it must be set before MakeRecorder is.
std::vector<MakeRecord>* Recording = nullptr;
void Keep(const MakeRecord& r) { Recording->push_back(r); }

constexpr int Frames = 2 * Enemy6Cycle;

// Two cycles of an Enemy6 400 pixels left of the standing player, with the
// shots of each frame cleared once recorded and the player kept alive.
std::vector<FrameLog> RunTwoCycles(int nanido, float& playerX, float& playerY) {
    PlayHarness play({.stage = 1, .character = 1, .difficulty = nanido, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    Stage& s = play.StageNow();
    s.entryX = 19;
    s.entryY = 19;
    s.ChangeRoom(52);
    play.Frame();
    // Whatever the room brought along is removed, so that the records hold the work of the one
    // enemy made below.
    ClearTaskPool(EnemyPool);
    ClearTaskPool(BulletPool);
    MyShip* player = PlayHarness::Members<MyShip>(MyShipPool).at(0);
    // Read once for the whole run: the aim checks later use this place for every frame, which
    // holds because the player gets no input and stays put.
    playerX = PlayerWorldX;
    playerY = PlayerWorldY;
    RankGauge = 800;  // a speed factor of exactly 1
    // The cast is unchecked, so the arguments have to be ones for which the factory makes an
    // Enemy6.
    auto* enemy = static_cast<Enemy6*>(CreateEnemy(0, 0, playerX - 400, playerY, 3, 0, 16));

    std::vector<FrameLog> logs;
    std::vector<MakeRecord> made;
    Recording = &made;
    MakeRecorder = Keep;
    for (int f = 0; f < Frames; ++f) {
        FrameLog log;
        // Read before the frame is played, because this is the number the coming Move works with.
        log.n = enemy->frame;
        log.x0 = enemy->x;
        log.y0 = enemy->y;
        // Restored each frame: a death during the long run would end play or disturb the aim.
        player->hp = PlayerMaxHP;
        player->deathWait = 0;
        headless::ClearRecords();
        // Any letter but a blank means that play has ended. The frame is then not logged, and the
        // short log makes RunsBothCyclesWithoutEndingPlay fail.
        if (play.Frame() != ' ') break;
        log.x1 = enemy->x;
        log.y1 = enemy->y;
        log.facing = enemy->facing;
        log.stopped = enemy->stopped;
        for (const headless::SoundRecord& r : headless::Sounds()) {
            if (r.call != "PlaySoundMem") continue;
            // Gathered with |= because several sounds can start in one frame, and a later one must
            // not wipe out an earlier match.
            log.shotSound |= r.handle == SoundEffectHandle[SeEnemyShot];
            log.laserSound |= r.handle == SoundEffectHandle[SeLazer];
        }
        log.lasers = LazerPool->Count();
        // The swap hands this frame's records to the log and leaves the shared list empty for the
        // next frame. It must come before the log is copied into logs.
        log.made.swap(made);
        logs.push_back(log);
        // Shots are cleared so that they neither fill the pool nor reach the player. Lasers stay,
        // since their number over time is tested.
        ClearTaskPool(BulletPool);
    }
    // Unhooked before the local list that Recording points to goes out of scope.
    MakeRecorder = nullptr;
    return logs;
}

// Plays the four difficulties once for the whole suite. The tests only read the shared logs, so
// their order does not matter and none of them may change a log.
class Enemy6Programme : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Each run writes the same playerX and playerY, so the aim checks need the player to stand
        // at the same place on every difficulty.
        for (int nd = 0; nd < 4; ++nd) runs[nd] = RunTwoCycles(nd, playerX, playerY);
    }
    static void TearDownTestSuite() {
        for (auto& run : runs) run.clear();
    }
    // Aims from the record's own place, because the enemy walks between shots. The arithmetic is
    // in float, hence the tolerance of 1e-6 where the aim counts and 1e-12 where it does not.
    static float AimFrom(const MakeRecord& r) {
        const float dx = playerX - r.x, dy = playerY - r.y;
        return std::atan2(dy, dx);
    }
    // The frames of a cycle (as t) whose records a test picks.
    template <class Pick>
    static std::vector<int> FramesOf(int nd, int cycle, Pick pick) {
        // The enemy's frame counts on through both cycles and is split here: with a cycle of 1500,
        // frame 2010 is t = 510 of cycle 1.
        std::vector<int> out;
        for (const FrameLog& log : runs[nd])
            if (log.n / Enemy6Cycle == cycle && pick(log)) out.push_back(log.n % Enemy6Cycle);
        return out;
    }
    // A negative kind matches every kind of that maker.
    static int Count(const FrameLog& log, const char* maker, int kind = -1) {
        int n = 0;
        for (const MakeRecord& r : log.made) n += std::string(r.maker) == maker && (kind < 0 || r.kind == kind);
        return n;
    }

    static inline std::vector<FrameLog> runs[4];
    static inline float playerX = 0, playerY = 0;
};

// These tables are indexed by nanido. The fan counts are per layer and the turning counts per
// single fan, so nanido 0 makes 3 * 5 = 15 shots in a layered fan and 6 * 6 = 36 in a turning
// step.
constexpr int FanCount[4] = {5, 7, 9, 13};
constexpr int FanPeriod[4] = {80, 70, 60, 50};
constexpr int RingCount[4] = {12, 18, 24, 30};
constexpr int TurningCount[4] = {6, 8, 8, 10};
constexpr double TurningArc[4] = {Pi / 3, Pi / 3, Pi / 2, 2 * Pi / 3};

TEST_F(Enemy6Programme, RunsBothCyclesWithoutEndingPlay) {
    for (int nd = 0; nd < 4; ++nd) ASSERT_EQ(runs[nd].size(), static_cast<size_t>(Frames)) << "nanido " << nd;
}

// Where the fan period does not divide the cycle, the fans fall elsewhere in the next one.
TEST_F(Enemy6Programme, LayeredFansInTheFirst250FramesOfEachCycle) {
    // Here `half` means half a period off the beat, not a narrower fan. The lists hold t, one list
    // per cycle.
    struct Case {
        std::vector<int> wide[2], half[2];
    } cases[4] = {
        {{{0, 80, 160, 240}, {20, 100, 180}}, {{40, 120, 200}, {60, 140, 220}}},
        {{{0, 70, 140, 210}, {40, 110, 180}}, {{35, 105, 175, 245}, {5, 75, 145, 215}}},
        {{{0, 60, 120, 180, 240}, {0, 60, 120, 180, 240}}, {{30, 90, 150, 210}, {30, 90, 150, 210}}},
        {{{0, 50, 100, 150, 200}, {0, 50, 100, 150, 200}}, {{25, 75, 125, 175, 225}, {25, 75, 125, 175, 225}}},
    };
    for (int nd = 0; nd < 4; ++nd) {
        const int n = FanCount[nd], P = FanPeriod[nd];
        for (int cycle = 0; cycle < 2; ++cycle) {
            SCOPED_TRACE("nanido " + std::to_string(nd) + " cycle " + std::to_string(cycle));
            auto fans = FramesOf(nd, cycle, [](const FrameLog& l) { return Count(l, "CreateBulletScaled", 5) > 0; });
            std::vector<int> wide, half;
            // The beat follows the running frame, not t. For nanido 0 in the second cycle, t = 20
            // is frame 1520 = 19 * 80 and falls on the beat, while t = 60 is frame 1560, half a
            // period off.
            for (int t : fans) ((t + cycle * Enemy6Cycle) % P == 0 ? wide : half).push_back(t);
            EXPECT_EQ(wide, cases[nd].wide[cycle]);
            EXPECT_EQ(half, cases[nd].half[cycle]);
        }
        for (const FrameLog& log : runs[nd]) {
            if (Count(log, "CreateBulletScaled", 5) == 0) continue;
            SCOPED_TRACE("nanido " + std::to_string(nd) + " frame " + std::to_string(log.n));
            // The whole record list is counted, so a fan frame may make nothing besides its three
            // layers.
            ASSERT_EQ(log.made.size(), static_cast<size_t>(3 * n));
            // For nanido 0 the shots lie 24 degrees apart on the beat and 36 degrees apart off it.
            const double spacing = log.n % P == 0 ? (2 * Pi / 3) / n : Pi / n;
            for (int idx = 0; idx < 3 * n; ++idx) {
                const MakeRecord& r = log.made[idx];
                // Records come layer by layer. With n = 5, shot 7 is layer 1, place 2: n / 2 is
                // also 2, so it flies straight along the aim. The counts are all odd, so every
                // layer has such a middle shot.
                const int j = idx / n, i = idx % n;
                EXPECT_EQ(r.type, 0);
                EXPECT_EQ(r.colour, j);
                EXPECT_NEAR(r.speed, 3 + 0.25 * nd + 0.25 * j, 1e-12);
                EXPECT_NEAR(r.angle, AimFrom(r) + (i - n / 2) * spacing, 1e-6) << "shot " << idx;
                EXPECT_EQ(r.turn, 0);
                EXPECT_EQ(r.accel, 0);
            }
            EXPECT_TRUE(log.shotSound);
        }
    }
}

TEST_F(Enemy6Programme, RingsOfBullet005AlternateTheirColour) {
    // Rings come every 40 running frames, so the second cycle starts them 20 frames earlier: 1500
    // + 260 = 1760 = 44 * 40, while 280 = 7 * 40.
    const std::vector<int> ringsAt[2] = {{280, 320, 360, 400, 440, 480}, {260, 300, 340, 380, 420, 460}};
    const int firstColour[2] = {2, 1};
    for (int nd = 0; nd < 4; ++nd) {
        const int m = RingCount[nd];
        for (int cycle = 0; cycle < 2; ++cycle) {
            SCOPED_TRACE("nanido " + std::to_string(nd) + " cycle " + std::to_string(cycle));
            EXPECT_EQ(FramesOf(nd, cycle, [](const FrameLog& l) { return Count(l, "Bullet005") > 0; }), ringsAt[cycle]);
            int ring = 0;
            for (const FrameLog& log : runs[nd]) {
                if (log.n / Enemy6Cycle != cycle || Count(log, "Bullet005") == 0) continue;
                ASSERT_EQ(log.made.size(), static_cast<size_t>(m));
                // 3 - c swaps colours 1 and 2. The colour agrees with the parity of the running
                // frame over 40: frame 280 gives 7 and colour 2, frame 1760 gives 44 and colour 1.
                const int colour = ring % 2 == 0 ? firstColour[cycle] : 3 - firstColour[cycle];
                for (int q = 0; q < m; ++q) {
                    const MakeRecord& r = log.made[q];
                    EXPECT_STREQ(r.maker, "Bullet005");
                    EXPECT_EQ(r.param, 1);
                    EXPECT_EQ(r.kind, 11);
                    EXPECT_EQ(r.colour, colour) << "ring at " << log.n;
                    // The ring starts at the enemy's facing, not at the aim, and is evenly spaced:
                    // 12 shots lie 30 degrees apart.
                    EXPECT_NEAR(r.angle, log.facing + q * 2 * Pi / m, 1e-9);
                    EXPECT_EQ(r.turn, 0);  // so it leaves no drops
                    EXPECT_DOUBLE_EQ(r.speed, 4);
                    EXPECT_EQ(r.accel, 0);
                }
                EXPECT_TRUE(log.shotSound);
                ++ring;
            }
        }
    }
}

// The pairs are mirrored about the x axis, whatever the aim.
TEST_F(Enemy6Programme, TurningFanPairsWhileStanding) {
    // 27 steps, the same in both cycles because 1500 is a multiple of 30.
    std::vector<int> expected;
    for (int t = 510; t <= 1290; t += 30) expected.push_back(t);
    for (int nd = 0; nd < 4; ++nd) {
        const int k = TurningCount[nd];
        const double s = TurningArc[nd] / k;
        for (int cycle = 0; cycle < 2; ++cycle) {
            SCOPED_TRACE("nanido " + std::to_string(nd) + " cycle " + std::to_string(cycle));
            EXPECT_EQ(FramesOf(nd, cycle, [](const FrameLog& l) { return Count(l, "CreateBulletScaled", 0) > 0; }),
                      expected);
        }
        for (const FrameLog& log : runs[nd]) {
            // Counted by maker and not by the size of the list, because a laser is fired in the
            // same frame at t = 600 and t = 900.
            const int fans = Count(log, "CreateBulletScaled", 0);
            if (fans == 0) continue;
            SCOPED_TRACE("nanido " + std::to_string(nd) + " frame " + std::to_string(log.n));
            ASSERT_EQ(fans, 6 * k);
            // The heading grows by a quarter of a degree per running frame and starts again at 0
            // every 720 frames. Frame 510 gives 127.5 degrees, but frame 2010, the same t a cycle
            // later, gives 142.5.
            const double r = (log.n % 720) * Pi / 720;
            int idx = 0;
            for (const MakeRecord& rec : log.made) {
                if (std::string(rec.maker) != "CreateBulletScaled") continue;
                // Each layer holds one fan about r, then one about -r. With k = 6, shot 20 is in
                // layer 1, in the second fan, at place 2.
                const int j = idx / (2 * k), h = idx % (2 * k), i = h % k;
                const double base = h < k ? r : -r;
                EXPECT_EQ(rec.colour, j);
                EXPECT_NEAR(rec.speed, 3 + 0.25 * nd + 0.5 * j, 1e-12);
                // k is even, so a fan is not centred on its base: for nanido 0 the six shots run
                // from -30 to +20 degrees about it.
                EXPECT_NEAR(rec.angle, base + (i - k / 2) * s, 1e-12) << "shot " << idx;
                ++idx;
            }
        }
    }
}

TEST_F(Enemy6Programme, FiveSweepingLasersACycle) {
    for (int nd = 0; nd < 4; ++nd) {
        for (int cycle = 0; cycle < 2; ++cycle) {
            SCOPED_TRACE("nanido " + std::to_string(nd) + " cycle " + std::to_string(cycle));
            EXPECT_EQ(FramesOf(nd, cycle, [](const FrameLog& l) { return Count(l, "Lazer001") > 0; }),
                      (std::vector<int>{500, 600, 700, 900, 1000}));
            EXPECT_EQ(FramesOf(nd, cycle, [](const FrameLog& l) { return l.laserSound; }),
                      (std::vector<int>{500, 600, 700, 900, 1000}));
        }
        for (const FrameLog& log : runs[nd]) {
            for (const MakeRecord& r : log.made) {
                if (std::string(r.maker) != "Lazer001") continue;
                SCOPED_TRACE("nanido " + std::to_string(nd) + " frame " + std::to_string(log.n));
                // The lasers of t = 500, 600 and 700 start on one side of the aim, those of 900
                // and 1000 on the other. The turn has the opposite sign to the offset, so the beam
                // swings back towards the player.
                const bool first = log.n % Enemy6Cycle < 800;
                EXPECT_NEAR(r.angle, AimFrom(r) + (first ? 2 * Pi / 3 : -2 * Pi / 3), 1e-6);
                EXPECT_DOUBLE_EQ(r.turn, first ? -Pi : Pi);
                EXPECT_EQ(r.A, 200);
                EXPECT_DOUBLE_EQ(r.scale, 5);
                EXPECT_DOUBLE_EQ(r.speed, 1200);
                EXPECT_EQ(r.colour, 1);
                // Fired from where the enemy stands, and anchored there.
                EXPECT_FLOAT_EQ(r.x, log.x1);
                EXPECT_FLOAT_EQ(r.y, log.y1);
                EXPECT_FLOAT_EQ(r.x2, r.x);
                EXPECT_FLOAT_EQ(r.y2, r.y);
            }
        }
        // Each makes 401 moves, the first in the frame it is fired.
        EXPECT_EQ(runs[nd][699].lasers, 2);
        // These are the lasers of 500, 600 and 700. Each is gone from the pool after its last
        // move, 400 frames after firing, so at frame 1000 the three left are those of 700, 900 and
        // 1000.
        EXPECT_EQ(runs[nd][700].lasers, 3);
        EXPECT_EQ(runs[nd][1000].lasers, 3);  // the laser of 600 made its last move
        EXPECT_EQ(runs[nd][1399].lasers, 1);
        EXPECT_EQ(runs[nd][1400].lasers, 0);
    }
}

// It stands from the frame after the first laser to the frame of t = 1300,
// walking 1.2 pixels a frame at other times (but on its very first frame).
TEST_F(Enemy6Programme, WalksAndStandsByTheProgramme) {
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE("nanido " + std::to_string(nd));
        for (const FrameLog& log : runs[nd]) {
            const int t = log.n % Enemy6Cycle;
            // The enemy walks by the stop flag as it stood when the frame began. It still takes
            // its step at t = 500, where the flag is set, and stays put at t = 1300, where it is
            // cleared.
            const bool walks = log.n != 0 && (t <= 500 || t > 1300);
            const double moved = std::hypot(log.x1 - log.x0, log.y1 - log.y0);
            ASSERT_NEAR(moved, walks ? 1.2 : 0, 1e-4) << "frame " << log.n;
            EXPECT_EQ(log.stopped, t >= 500 && t < 1300 ? 1 : 0) << "frame " << log.n;
        }
    }
}

// Nothing is made outside the programme's steps.
TEST_F(Enemy6Programme, MakesNothingElse) {
    for (int nd = 0; nd < 4; ++nd) {
        for (const FrameLog& log : runs[nd]) {
            const int t = log.n % Enemy6Cycle;
            // The sum names each maker and kind the programme uses, so a record of any other sort
            // leaves the total too large and fails.
            const int expected = Count(log, "CreateBulletScaled", 5) + Count(log, "Bullet005") +
                                 Count(log, "CreateBulletScaled", 0) + Count(log, "Lazer001");
            EXPECT_EQ(static_cast<int>(log.made.size()), expected) << "nanido " << nd << " frame " << log.n;
            // Two quiet stretches: after the last turning pair, and between the fans and the
            // earliest ring, which is at t = 260 in the second cycle.
            if (t > 1290 || (t >= 250 && t < 260)) {
                EXPECT_TRUE(log.made.empty()) << "nanido " << nd << " frame " << log.n;
            }
        }
    }
}

// Calls Move directly, without the play harness, so a test can set the frame and jump straight to
// the step it wants.
class Enemy6Alone : public FoeWorld {
protected:
    Enemy6* Make() {
        SelectedStage = 1;
        PlacePlayer(400, 2400);
        return static_cast<Enemy6*>(CreateEnemy(0, 0, 400, 400, 3, 0, 16));
    }
};

// Full pools make nothing, yet the enemy still stops and still sounds.
TEST_F(Enemy6Alone, FullPoolsStillStopAndSound) {
    Enemy6* e = Make();
    while (PlaceDot(LazerPool, 0, 0)) {
    }
    // Jumps to the first laser of the cycle. The flag is cleared so that the 1 expected below
    // comes from this Move.
    e->frame = 500;
    e->stopped = 0;
    ClearSoundEffectRequests();
    e->Move();
    EXPECT_EQ(e->stopped, 1);
    EXPECT_EQ(SoundEffectRequest[SeLazer], 1);
    EXPECT_EQ(LazerPool->Count(), 40);

    // BulletPool: fill what the player left free with plain resting shots.
    while (void* slot = TakeSlot<Bullet>(BulletPool)) new (slot) Bullet(0, 20, 20, 0, 0, 0, 1, 0, 1, 0, 0);
    // The count is taken from the pool, not written as a number, because the player also holds
    // some of its slots.
    const int shots = BulletPool->Count();
    e->frame = 280;
    ClearSoundEffectRequests();
    e->Move();
    EXPECT_EQ(SoundEffectRequest[SeEnemyShot], 1);
    EXPECT_EQ(BulletPool->Count(), shots);
}

// A ring shot takes the rank of the moment for its bomb proofing and the
// speed factor the enemy was made with.
TEST_F(Enemy6Alone, RingShotsAreBuiltFromTheEnemysCopy) {
    Nanido = 3;
    Enemy6* e = Make();  // RankGauge 800: factor 1
    EXPECT_EQ(e->hp, 50000);
    // One value on each side of the limit: 960 is not yet bomb proof, 961 is. The enemy is not
    // made again in between, so an unchanged speed of 4 shows that the shots do not follow the
    // gauge.
    for (int rank : {960, 961}) {
        RankGauge = rank;
        ClearTaskPool(BulletPool);
        // Set back to the same frame for each rank, so both passes fire the same ring with the
        // same colour, 2.
        e->frame = 280;
        e->Move();
        // Filters by type, since the pool may hold other movers, and runs at once so that the list
        // holds this pass's ring.
        auto rings = [] {
            std::vector<Bullet005*> out;
            ForEachTask<CMover>(BulletPool, [&](CMover* m) {
                if (auto* b = dynamic_cast<Bullet005*>(m)) out.push_back(b);
            });
            return out;
        }();
        ASSERT_EQ(rings.size(), 30u);
        for (Bullet005* b : rings) {
            EXPECT_EQ(b->bombProof, rank > 960 ? 1 : 0);
            EXPECT_FLOAT_EQ(b->radius, 8);
            EXPECT_FLOAT_EQ(b->speed, 4);
            EXPECT_EQ(b->dropsOn, 0);
            EXPECT_EQ(b->colour, 2);
        }
    }
}

}  // namespace
