/*
 * Plays a boss through its four phases on four difficulties and compares what it makes, sounds and
 * drifts with tables of expected values. Run sets up a boss in the wanted phase and plays it from
 * frame 0; the tests then query the bench's records through Of, At, FramesOf and SoundFrames, by
 * call name, frame and often bullet type. Frames count from 0, so a run of n frames ends with
 * frame n - 1, and a later RunPhaseFrames with a larger number goes on from there. Some tests also
 * change shared state, namely the player's position, the boss phase and the random seed, and must
 * set it before the frames that depend on it.
 */
#include <cmath>
#include <cstdlib>

#include "BossBench.h"
#include "game/foe/Kadavo.h"
#include "game/shot/Bullet.h"
#include "shell/SoundEffect.h"

namespace {

constexpr double Pi = std::numbers::pi;

class KadavoTest : public BossBench {
protected:
    // The boss of the latest Run, kept under its own type so that tests can read approachDistance;
    // null until Run is called.
    Kadavo* kadavo = nullptr;

    // The cast is unchecked, so the first two arguments of MakeBoss must be those that yield a
    // Kadavo.
    void Run(int nanido, int phase, int frames) {
        kadavo = static_cast<Kadavo*>(MakeBoss(1, 3, phase, nanido));
        RunPhaseFrames(frames);
    }
};

// Every phase on every difficulty: its reach from frame 0, its title, an
// approach at the end of each cycle, and when it drifts.
TEST_F(KadavoTest, PhaseTable) {
    const int period[4][4] = {{405, 365, 325, 300}, {440, 410, 380, 350}, {400, 350, 325, 300}, {300, 260, 220, 180}};
    const int reach[4][4] = {{180, 180, 180, 180}, {150, 150, 150, 150}, {190, 180, 165, 150}, {150, 150, 150, 150}};
    // The offset in the cycle from which the boss drifts: -1 means it stands throughout, 0 that it
    // drifts from the first frame.
    const int driftFrom[4] = {240, -1, 150, 0};
    for (int phase = 0; phase < 4; ++phase)
        for (int nd = 0; nd < 4; ++nd) {
            SCOPED_TRACE(testing::Message() << "phase " << phase << " difficulty " << nd);
            const int P = period[phase][nd];
            // Two full cycles show that the approach repeats: with P = 405 it falls on frames 404
            // and 809.
            Run(nd, phase, 2 * P);
            EXPECT_EQ(kadavo->approachDistance, reach[phase][nd]);
            EXPECT_EQ(approaches, (std::vector<int>{P - 1, 2 * P - 1}));
            const std::vector<Made> titles = Of("SpellCardTitle");
            if (phase == 0) {
                EXPECT_TRUE(titles.empty());
            } else {
                ASSERT_EQ(titles.size(), 1u);
                EXPECT_EQ(titles[0].frame, 0);
                EXPECT_EQ(titles[0].A, 3);
                // The first phase has no title, so the numbering starts with the second phase at
                // 0.
                EXPECT_EQ(titles[0].B, phase - 1);
            }
            // The samples sit on both sides of the two thresholds, 150 and 240, and on the cycle's
            // last frame. They are read in the second cycle, at P + t.
            for (int t : {0, 149, 150, 239, 240, P - 1}) {
                // Short cycles end before the later samples: with P = 220, offsets 239 and 240
                // would already belong to the next cycle.
                if (t >= P) continue;
                const bool drifts = driftFrom[phase] >= 0 && t >= driftFrom[phase];
                EXPECT_EQ(Drifted(P + t), drifts) << "t " << t;
            }
        }
}

// Seven bursts of gathering sparks open each cycle of the second and third
// phases; the charge sound comes with the phase's first burst only.
TEST_F(KadavoTest, SparksOpenEachCycleAndTheChargeSoundOnlyThePhase) {
    for (int phase : {1, 2}) {
        SCOPED_TRACE(phase);
        const int P = phase == 1 ? 440 : 400;
        // Difficulty 0 has cycles of 440 and 400 frames here, and 70 more take in the second
        // cycle's last burst at P + 60.
        Run(0, phase, P + 70);
        EXPECT_EQ(SoundFrames(SeCharge), std::vector<int>{0});
        EXPECT_EQ(FramesOf("ChargeEffect"),
                  (std::vector<int>{0, 10, 20, 30, 40, 50, 60, P, P + 10, P + 20, P + 30, P + 40, P + 50, P + 60}));
        for (const Made& m : Of("ChargeEffect")) {
            EXPECT_FLOAT_EQ(m.x2, BossX);
            EXPECT_FLOAT_EQ(m.y2, BossY);
        }
        EXPECT_EQ(At(P, "ChargeEffect").size(), 4u);
    }
    for (int phase : {0, 3}) {
        // 405 frames are one whole cycle of the first phase and more than one of the last, which
        // takes 300 on this difficulty.
        Run(0, phase, 405);
        EXPECT_TRUE(Of("ChargeEffect").empty());
        EXPECT_TRUE(SoundFrames(SeCharge).empty());
    }
}

// The first phase: orbs scattered over a square that grows through the
// window, then on easy and normal loose orbs, on hard and lunatic two fans.
TEST_F(KadavoTest, ScatteredOrbsAndTheirLaterVolleys) {
    const int scattered[] = {3, 3, 4, 5};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE(nd);
        const int P = std::vector<int>{405, 365, 325, 300}[nd];
        Run(nd, 0, P);
        std::vector<int> expected;
        for (int f = 0; f < 240; f += 12) expected.push_back(f);
        for (int f = 0; f < 240; f += 12) {
            const std::vector<Made> v = At(f, "CreateBullet", 37);
            std::vector<Made> wide;
            for (const Made& m : v)
                if (m.A == 60) wide.push_back(m);
            ASSERT_EQ(wide.size(), static_cast<size_t>(scattered[nd])) << f;
            for (const Made& m : wide) {
                // The square's half side equals the frame number: at frame 0 the orbs lie on the
                // boss, at 228 up to 228 px off on either axis. The small margin allows for float
                // positions.
                EXPECT_LE(std::abs(m.x - BossX), f + 1e-3);
                EXPECT_LE(std::abs(m.y - BossY), f + 1e-3);
                EXPECT_EQ(m.colour, 4);
                EXPECT_EQ(m.param, 1);
                EXPECT_DOUBLE_EQ(m.speed, 0.05);
                EXPECT_NEAR(m.angle, Aim(), 1e-6);
            }
        }
        std::vector<Made> later;
        for (const Made& m : Of("CreateBullet", 37))
            if (m.A != 60) later.push_back(m);
        if (nd < 2) {
            // Three or four each 20 frames from 150 to the cycle's end.
            std::vector<int> frames;
            for (const Made& m : later)
                if (frames.empty() || frames.back() != m.frame) frames.push_back(m.frame);
            std::vector<int> want;
            // Easy, with P = 405, gets 13 volleys from 160 to 400 and so 39 orbs; normal, with P =
            // 365, gets 11 volleys and 44 orbs.
            for (int f = 160; f < P; f += 20) want.push_back(f);
            EXPECT_EQ(frames, want);
            EXPECT_EQ(later.size(), want.size() * (nd == 0 ? 3 : 4));
            for (const Made& m : later) {
                EXPECT_EQ(m.A, 30);
                EXPECT_EQ(m.colour, 1);
                EXPECT_DOUBLE_EQ(m.accel, 4);
            }
        } else {
            const int c = nd == 2 ? 3 : 5;
            std::vector<Made> fans;
            // 156 is also a multiple of 12, so scattered orbs appear in the same frame and have to
            // be filtered out.
            for (const Made& m : At(156, "CreateBullet", 37))
                if (m.A == 0) fans.push_back(m);
            ASSERT_EQ(fans.size(), static_cast<size_t>(2 * c));
            const double step = (Pi / 2) / c;
            for (int i = 0; i < c; ++i) {
                EXPECT_NEAR(fans[i].angle, Aim() - (c / 2) * step + i * step, 1e-6);
                // The second fan follows the first in the record and repeats its angles, so the
                // two differ in where they start, not in heading.
                EXPECT_NEAR(fans[c + i].angle, fans[i].angle, 1e-9);
            }
            // From 120 px toward the aim + 120 degrees, then the aim - 120.
            EXPECT_NEAR(fans[0].x, BossX + 120 * std::cos(Aim() + Degrees(120)), 1e-3);
            EXPECT_NEAR(fans[0].y, BossY + 120 * std::sin(Aim() + Degrees(120)), 1e-3);
            EXPECT_NEAR(fans[c].x, BossX + 120 * std::cos(Aim() - Degrees(120)), 1e-3);
            EXPECT_EQ(fans[0].A, 0);
            EXPECT_DOUBLE_EQ(fans[0].speed, 1.5);
            EXPECT_DOUBLE_EQ(fans[0].accel, 4.5);
        }
    }
}

// Each orb takes its y from the first random angle and its x from the second;
// the loose orbs draw their heading first; below t = 200 they lie opposite.
TEST_F(KadavoTest, RandomDrawsGoWhereTheyShould) {
    // Stops just before frame 12, so that after reseeding the first draws belong to that frame's
    // first orb.
    Run(0, 0, 12);
    std::srand(42);
    // The declarators are evaluated from left to right, so a is surely the first draw. Seeding
    // again with the same value afterwards makes the boss draw these same numbers.
    const double a = Degrees(std::rand() % 360), b = Degrees(std::rand() % 360);
    std::srand(42);
    RunPhaseFrames(13);
    const std::vector<Made> v = At(12, "CreateBullet", 37);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[0].x, BossX + 12 * std::cos(b), 1e-3);
    EXPECT_NEAR(v[0].y, BossY + 12 * std::sin(a), 1e-3);

    // Frame 160 has only loose orbs.
    RunPhaseFrames(160);
    std::srand(9);
    const double h = Degrees(std::rand() % 360), a2 = Degrees(std::rand() % 360), b2 = Degrees(std::rand() % 360);
    std::srand(9);
    RunPhaseFrames(161);
    const std::vector<Made> loose = At(160, "CreateBullet", 37);
    ASSERT_EQ(loose.size(), 3u);
    EXPECT_NEAR(loose[0].angle, Aim() + h, 1e-6);
    // The radius is t - 200, here 160 - 200 = -40, and the negative sign puts the orb on the far
    // side of the boss.
    EXPECT_NEAR(loose[0].x, BossX - 40 * std::cos(b2), 1e-3);
    EXPECT_NEAR(loose[0].y, BossY - 40 * std::sin(a2), 1e-3);
}

// The second phase: two emitters that share the direction of the first even
// when the player has moved, and a pulsing orb, all while the boss stands.
TEST_F(KadavoTest, EmittersShareOneDirection) {
    const int distance[] = {250, 350, 360, 400}, ring[] = {4, 6, 8, 10};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE(nd);
        // The previous pass left the player beside the boss, so the starting position is restored
        // before the aim is read.
        PlayerWorldX = PlayerX;
        PlayerWorldY = PlayerY;
        const double down = Aim();
        // 71 frames end with frame 70, so the first emitter exists and has its direction before
        // the player moves.
        Run(nd, 1, 71);
        PlayerWorldX = BossX + 100;  // the aim turns to 0
        PlayerWorldY = BossY;
        RunPhaseFrames(101);
        const std::vector<Made> e1 = At(70, "CreateBullet", 31), e2 = At(100, "CreateBullet", 31);
        ASSERT_EQ(e1.size(), 1u);
        ASSERT_EQ(e2.size(), 1u);
        EXPECT_EQ(e1[0].param, distance[nd]);
        EXPECT_EQ(e1[0].A, 0);
        EXPECT_EQ(e1[0].B, 0);
        EXPECT_EQ(e1[0].kind, 40);
        EXPECT_DOUBLE_EQ(e1[0].turn, 1);
        EXPECT_DOUBLE_EQ(e1[0].accel, 110);
        EXPECT_NEAR(e1[0].angle, down, 1e-6);
        EXPECT_FLOAT_EQ(e1[0].x, BossX);
        EXPECT_GE(e1[0].y, BossY);  // r sin(down): 0 to 49 px below
        EXPECT_LT(e1[0].y, BossY + 50);
        EXPECT_EQ(e2[0].A, 1);
        EXPECT_EQ(e2[0].B, 1);
        EXPECT_EQ(e2[0].colour, 1);
        EXPECT_DOUBLE_EQ(e2[0].accel, 80);
        EXPECT_NEAR(e2[0].angle, down, 1e-6) << "the first emitter's direction";
        // The offset from the boss follows the current aim although the heading keeps the old one;
        // this line and the one before it tell the two apart.
        EXPECT_FLOAT_EQ(e2[0].y, BossY) << "sin of the new aim, 0";
        const std::vector<Made> orb = At(100, "CreateBullet", 32);
        ASSERT_EQ(orb.size(), 1u);
        EXPECT_EQ(orb[0].A, ring[nd]);
        EXPECT_GE(orb[0].colour, 0);
        EXPECT_LT(orb[0].colour, 3);
        EXPECT_DOUBLE_EQ(orb[0].speed, 2);
        EXPECT_NEAR(orb[0].angle, 0, 1e-6);
        EXPECT_TRUE(drifted.empty());
    }
}

// The third phase: braking rings, paired rings that all pause at t = 139,
// and the orbs at 150 and 250.
TEST_F(KadavoTest, BrakingRingsPairedRingsAndOrbs) {
    const int braking[] = {20, 25, 30, 35}, paired[] = {8, 10, 12, 16}, orbs[] = {1, 2, 2, 3};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE(nd);
        const int P = std::vector<int>{400, 350, 325, 300}[nd];
        Run(nd, 2, P);
        EXPECT_EQ(FramesOf("CreateBullet", 34), (std::vector<int>{0, 12, 24, 36, 48, 60, 72}));
        const std::vector<Made> ringAt12 = At(12, "CreateBullet", 34);
        ASSERT_EQ(ringAt12.size(), static_cast<size_t>(braking[nd]));
        const float cx = ringAt12[0].x, cy = ringAt12[0].y;
        const double d = std::hypot(cx - BossX, cy - BossY);
        EXPECT_GE(d, 50 - 1e-3);
        EXPECT_LT(d, 80);
        // The ring's centre lies off the boss in the direction of its first bullet. The remainder
        // brings that angle into the range atan2 returns, for instance 270 degrees to -90.
        EXPECT_NEAR(std::atan2(cy - BossY, cx - BossX), std::remainder(ringAt12[0].angle, 2 * Pi), 1e-4);
        for (size_t i = 0; i < ringAt12.size(); ++i) {
            EXPECT_FLOAT_EQ(ringAt12[i].x, cx);
            EXPECT_NEAR(ringAt12[i].angle - ringAt12[0].angle, i * 2 * Pi / braking[nd], 1e-9);
            EXPECT_EQ(ringAt12[i].B, 15);
            EXPECT_DOUBLE_EQ(ringAt12[i].turn, 2.5);
            EXPECT_DOUBLE_EQ(ringAt12[i].accel, 0.25);
        }
        EXPECT_EQ(FramesOf("CreateBullet", 35), (std::vector<int>{100, 105, 110, 115, 120, 125, 130, 135}));
        // A shrinks as rings are made later: 40 for the ring of frame 100 and 5 for that of frame
        // 135, both of which reach 139.
        for (const Made& m : Of("CreateBullet", 35)) EXPECT_EQ(m.frame + m.A - 1, 139);
        const std::vector<Made> pairs = At(105, "CreateBullet", 35);
        ASSERT_EQ(pairs.size(), static_cast<size_t>(2 * paired[nd]));
        // The two halves of a pair are recorded one after the other at one angle, so the next
        // direction starts at index 2.
        EXPECT_EQ(pairs[0].param, 0);
        EXPECT_EQ(pairs[1].param, 1);
        EXPECT_DOUBLE_EQ(pairs[0].angle, pairs[1].angle);
        EXPECT_NEAR(pairs[2].angle - pairs[0].angle, 2 * Pi / paired[nd], 1e-9);
        EXPECT_EQ(FramesOf("CreateBullet", 36), (std::vector<int>{150, 250}));
        EXPECT_EQ(At(250, "CreateBullet", 36).size(), static_cast<size_t>(orbs[nd]));
        EXPECT_EQ(At(150, "CreateBullet", 36)[0].A, 1);
    }
}

// The last phase: paired rings on their own period, a wheel of big orbs at
// each cycle's start, and a drift in every frame.
TEST_F(KadavoTest, PairedRingsOnTheirOwnPeriodAndBigOrbs) {
    // Q is the period of the paired rings and P that of the cycle. They differ, so the rings must
    // not restart with the cycle: on easy they return at 200, the wheel at 300.
    const int Q[] = {200, 180, 160, 140}, P[] = {300, 260, 220, 180}, paired[] = {10, 12, 14, 16},
              wheel[] = {14, 16, 20, 24};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE(nd);
        Run(nd, 3, 2 * Q[nd]);
        std::vector<int> want;
        for (int cycle = 0; cycle < 2; ++cycle)
            for (int u = 0; u < 40; u += 5) want.push_back(cycle * Q[nd] + u);
        EXPECT_EQ(FramesOf("CreateBullet", 35), want);
        for (const Made& m : Of("CreateBullet", 35)) EXPECT_EQ(m.frame % Q[nd] + m.A - 1, 39);
        EXPECT_EQ(At(Q[nd] + 5, "CreateBullet", 35).size(), static_cast<size_t>(2 * paired[nd]));
        std::vector<int> wheels = {0};
        // The run covers 2 * Q frames, which reaches the second wheel but not a third: on lunatic
        // 280 frames hold wheels at 0 and 180, and the next would come at 360.
        if (P[nd] < 2 * Q[nd]) wheels.push_back(P[nd]);
        EXPECT_EQ(FramesOf("CreateBullet", 38), wheels);
        const std::vector<Made> w = At(0, "CreateBullet", 38);
        ASSERT_EQ(w.size(), static_cast<size_t>(wheel[nd]));
        EXPECT_EQ(w[0].A, 30);
        EXPECT_DOUBLE_EQ(w[0].turn, 3.5);
        EXPECT_DOUBLE_EQ(w[0].speed, 5);
        EXPECT_NEAR(w[1].angle - w[0].angle, 2 * Pi / wheel[nd], 1e-9);
        // One drift entry per frame played, so a single frame of standing still would leave the
        // count short.
        EXPECT_EQ(static_cast<int>(drifted.size()), 2 * Q[nd]);
    }
}

TEST_F(KadavoTest, AfterTheLastPhaseItMakesNothing) {
    Run(3, 3, 5);
    BossPhase = 4;
    // The five frames of the last phase have already left shots and drifts in the records, which
    // must go before emptiness can mean anything.
    made.clear();
    drifted.clear();
    RunPhaseFrames(400);
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(drifted.empty());
}

}  // namespace
