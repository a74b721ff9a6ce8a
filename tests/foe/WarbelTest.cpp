// Warbel's four phases, read from what its attack routine makes frame by frame.
#include <numbers>
#include <string>

#include "BossBench.h"
#include "game/foe/Warbel.h"

namespace {

constexpr double Pi = std::numbers::pi;

class WarbelTest : public BossBench {
protected:
    Warbel* Fight(int stage, int phase, int nanido) {
        Boss* b = MakeBoss(stage, 2, phase, nanido);
        return dynamic_cast<Warbel*>(b);
    }
};

TEST_F(WarbelTest, EveryPhaseStartsWithItsObjectsAndAWiderReach) {
    struct Case {
        int phase;
        std::vector<std::string> makers;
        double torimeFrom, torimeTo;
    } cases[] = {
        {0, {"IbentSmile", "SpellCardTitle"}, 0, 0},
        {1, {"Torime", "IbentSmile", "SpellCardTitle"}, 15, 6},
        {2, {"Torime", "SpellCardTitle"}, 6, 4},
        {3, {"Torime", "SpellCardTitle"}, 4, 2.8},
    };
    for (int stage : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("stage " + std::to_string(stage) + " phase " + std::to_string(c.phase));
            Warbel* w = Fight(stage, c.phase, 1);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->approachDistance, 130);
            RunPhaseFrames(1);
            EXPECT_EQ(w->approachDistance, 200);
            std::vector<std::string> makers;
            for (const Made& m : At(0))
                if (std::string(m.maker).rfind("CreateBullet", 0) != 0) makers.push_back(m.maker);
            EXPECT_EQ(makers, c.makers);
            for (const Made& m : At(0)) {
                if (std::string(m.maker) == "IbentSmile") {
                    EXPECT_FLOAT_EQ(m.x, 624);
                    EXPECT_FLOAT_EQ(m.y, 848);
                }
                if (std::string(m.maker) == "Torime") {
                    EXPECT_DOUBLE_EQ(m.scale, c.torimeFrom);
                    EXPECT_DOUBLE_EQ(m.speed, c.torimeTo);
                }
                if (std::string(m.maker) == "SpellCardTitle") {
                    EXPECT_EQ(m.A, 3);
                    EXPECT_EQ(m.B, c.phase);
                }
            }
        }
    }
}

TEST_F(WarbelTest, WalksUpOnItsApproachFrames) {
    struct Case {
        int nanido;
        std::vector<int> frames;
    } cases[] = {
        {0, {999, 1999}},
        {1, {999, 1999}},
        {2, {599, 1599}},  // once every 1000 frames, not every 600
        {3, {599, 1199, 1799}},
    };
    for (int phase : {0, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("phase " + std::to_string(phase) + " nanido " + std::to_string(c.nanido));
            ASSERT_NE(Fight(0, phase, c.nanido), nullptr);
            std::vector<int> approaches;
            while (boss->frame < 2000) {
                const int f = boss->frame;
                RunPhaseFrames(f + 1);
                if (boss->approachMode) {
                    approaches.push_back(f);
                    EXPECT_EQ(boss->moving, 0);  // it stood in the frame that asked
                } else {
                    EXPECT_EQ(boss->moving, 1) << "frame " << f;
                }
            }
            EXPECT_EQ(approaches, c.frames);
        }
    }
}

TEST_F(WarbelTest, PhaseZeroCyclesAlternateFansAndAimedBursts) {
    struct Case {
        int nanido;
        int period;
        std::vector<int> fans;   // odd cycles, at offset 300
        std::vector<int> aimed;  // even cycles, 200 <= offset < 300
    } cases[] = {
        {0, 400, {300, 1100}, {600, 620, 640, 660, 680, 1400, 1420, 1440, 1460, 1480}},
        // 370 and 350: the even cycles start 10 past a multiple of 20.
        {1, 370, {300, 1040}, {580, 600, 620, 640, 660, 1320, 1340, 1360, 1380, 1400}},
        {2, 350, {300, 1000}, {560, 580, 600, 620, 640, 1260, 1280, 1300, 1320, 1340}},
        // Lunatic's fan offset lies past its main period: its odd cycles fire no fan.
        {3, 300, {}, {500, 520, 540, 560, 580, 1100, 1120, 1140, 1160, 1180}},
    };
    const int fan[4] = {5, 6, 8, 0}, aimed[4] = {1, 2, 2, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE("nanido " + std::to_string(c.nanido));
        ASSERT_NE(Fight(0, 0, c.nanido), nullptr);
        RunPhaseFrames(4 * c.period);
        EXPECT_EQ(FramesOf("CreateBullet", 17), c.fans);
        EXPECT_EQ(FramesOf("CreateBullet", 18), c.aimed);
        for (int f : c.fans) {
            auto shots = At(f, "CreateBullet");
            std::erase_if(shots, [](const Made& m) { return m.type != 17; });
            const int m = fan[c.nanido];
            ASSERT_EQ(static_cast<int>(shots.size()), m);
            const double step = (2 * Pi / 3) / m;
            EXPECT_NEAR(Wrap(shots[0].angle - (Aim() - (m / 2) * step)), 0, 1e-6);
            EXPECT_NEAR(Wrap(shots[m - 1].angle - (Aim() - (m / 2) * step + (m - 1) * step)), 0, 1e-6);
            EXPECT_EQ(shots[0].A, 20);
            EXPECT_EQ(shots[0].B, 100);
            EXPECT_EQ(shots[0].kind, 12);
            EXPECT_EQ(shots[0].colour, 5);
            EXPECT_DOUBLE_EQ(shots[0].speed, 3);
        }
        for (int f : c.aimed) {
            auto shots = At(f, "CreateBullet");
            std::erase_if(shots, [](const Made& m) { return m.type != 18; });
            ASSERT_EQ(static_cast<int>(shots.size()), aimed[c.nanido]);
            for (const Made& s : shots) {
                const double off = Wrap(s.angle - Aim());
                EXPECT_GE(off, Deg(-3) - 1e-6);
                EXPECT_LE(off, Deg(2) + 1e-6);
                EXPECT_GE(s.speed, 2 - 1e-9);
                EXPECT_LE(s.speed, 3.4 + 1e-9);
                EXPECT_EQ(s.colour, 3);
            }
        }
    }
}

TEST_F(WarbelTest, SpiralWindowsOffTheFourFrameBeatKeepTheOldAngle) {
    // Hard, phase 0: spiral period 250, so the second window opens at 350,
    // offset 100, but its first volley is at 352 (offset 102): no new angle.
    ASSERT_NE(Fight(0, 0, 2), nullptr);
    RunPhaseFrames(101);
    const double firstAngle = Aim() + Pi / 2 + Deg(2);
    PlacePlayer(BossX + 200, BossY);
    RunPhaseFrames(700);
    std::vector<int> volleys = FramesOf("CreateBullet", 16);
    ASSERT_EQ(volleys.size(), 75u);
    EXPECT_EQ(volleys[0], 100);
    EXPECT_EQ(volleys[25], 352);
    EXPECT_EQ(volleys[50], 600);
    auto first = At(100, "CreateBullet");
    ASSERT_EQ(first.size(), 6u);
    EXPECT_NEAR(Wrap(first[0].angle - firstAngle), 0, 1e-6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(first[i].speed, 3 + i);
        EXPECT_EQ(first[i].A, 40);
        EXPECT_EQ(first[i].B, 100);
        EXPECT_DOUBLE_EQ(first[i].accel, 3);
    }
    // The lines turn 18 degrees counter-clockwise from volley to volley.
    EXPECT_NEAR(Wrap(At(104, "CreateBullet")[0].angle - (firstAngle - Pi / 10)), 0, 1e-6);
    // Offset 102 and 100 fall in the same step: the old angle, unturned.
    EXPECT_NEAR(Wrap(At(352, "CreateBullet")[0].angle - firstAngle), 0, 1e-6);
    // The third window opens on the beat and takes the new aim.
    EXPECT_NEAR(Wrap(At(600, "CreateBullet")[0].angle - (DirectionToPlayer(BossX, BossY) + Pi / 2 + Deg(2))), 0,
                1e-6);
}

TEST_F(WarbelTest, SpiralsOfPhasesZeroAndOneOnEveryDifficulty) {
    struct Case {
        int phase, nanido;
        int period, length;
        int windows[3];  // the first volley of each of the first three windows
    } cases[] = {
        {0, 0, 300, 3, {100, 400, 700}},
        {0, 1, 300, 5, {100, 400, 700}},
        {0, 2, 250, 6, {100, 352, 600}},
        {0, 3, 200, 7, {100, 300, 500}},
        {1, 0, 500, 3, {100, 600, 1100}},
        {1, 1, 500, 3, {100, 600, 1100}},
        // 450 is no multiple of 4: every second window opens at offset 102.
        {1, 2, 450, 4, {100, 552, 1000}},
        {1, 3, 450, 5, {100, 552, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("phase " + std::to_string(c.phase) + " nanido " + std::to_string(c.nanido));
        PlacePlayer(PlayerX, PlayerY);
        ASSERT_NE(Fight(0, c.phase, c.nanido), nullptr);
        RunPhaseFrames(101);
        const double firstAngle = Aim() + Pi / 2 + Deg(2);
        // Within reach, so an approach ends at once; the aim of later windows turns.
        PlacePlayer(BossX + 150, BossY + 50);
        const double laterAngle = DirectionToPlayer(BossX, BossY) + Pi / 2 + Deg(2);
        RunPhaseFrames(c.windows[2] + 100);
        const std::vector<int> volleys = FramesOf("CreateBullet", 16);
        ASSERT_EQ(volleys.size(), 75u);
        double angle = firstAngle;
        for (int w = 0; w < 3; ++w) {
            // A window on the beat takes the aim anew; one off it never sees offset 100.
            if (w > 0 && c.windows[w] % c.period == 100) angle = laterAngle;
            for (int j = 0; j < 25; ++j) {
                const int f = c.windows[w] + 4 * j;
                ASSERT_EQ(volleys[25 * w + j], f);
                const auto line = At(f, "CreateBullet", 16);
                ASSERT_EQ(static_cast<int>(line.size()), c.length) << "frame " << f;
                EXPECT_NEAR(Wrap(line[0].angle - (angle - j * Pi / 10)), 0, 1e-6) << "frame " << f;
                for (int i = 0; i < c.length; ++i) {
                    EXPECT_DOUBLE_EQ(line[i].angle, line[0].angle);
                    EXPECT_DOUBLE_EQ(line[i].speed, 3 + i);
                    EXPECT_DOUBLE_EQ(line[i].accel, 3);
                    EXPECT_DOUBLE_EQ(line[i].turn, 0);
                    EXPECT_EQ(line[i].A, 40);
                    EXPECT_EQ(line[i].B, 100);
                    EXPECT_EQ(line[i].kind, 1);
                    EXPECT_EQ(line[i].colour, 0);
                }
            }
        }
    }
}

TEST_F(WarbelTest, BirdsOfPhasesOneAndTwo) {
    const int period1[4] = {450, 400, 350, 300}, birds1[4] = {4, 5, 6, 8};
    const int period2[4] = {300, 250, 200, 180}, birds2[4] = {2, 3, 4, 5};
    const int drop1[4] = {45, 38, 34, 32}, drop2[4] = {35, 32, 28, 25}, release[4] = {120, 140, 150, 150};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE("nanido " + std::to_string(nd));
        ASSERT_NE(Fight(0, 1, nd), nullptr);
        RunPhaseFrames(2 * period1[nd] + 1);
        EXPECT_EQ(FramesOf("CreateBullet", 20), (std::vector<int>{0, period1[nd], 2 * period1[nd]}));
        auto birds = At(period1[nd], "CreateBullet");
        std::erase_if(birds, [](const Made& m) { return m.type != 20; });
        const int m = birds1[nd];
        ASSERT_EQ(static_cast<int>(birds.size()), 2 * m);
        for (int i = 0; i < m; ++i) {
            EXPECT_NEAR(Wrap(birds[i].angle - (Aim() + Pi + i * Pi / m)), 0, 1e-6);
            EXPECT_NEAR(Wrap(birds[m + i].angle - (Aim() + Pi - i * Pi / m)), 0, 1e-6);
        }
        EXPECT_EQ(birds[0].A, drop1[nd]);
        EXPECT_EQ(birds[0].B, release[nd]);
        EXPECT_EQ(birds[0].kind, 6);
        EXPECT_DOUBLE_EQ(birds[0].speed, 3);

        ASSERT_NE(Fight(0, 2, nd), nullptr);
        RunPhaseFrames(2 * period2[nd] + 1);
        EXPECT_EQ(FramesOf("CreateBullet", 21), (std::vector<int>{0, period2[nd], 2 * period2[nd]}));
        const int n = birds2[nd];
        for (int k = 0; k < 3; ++k) {
            auto fans = At(k * period2[nd], "CreateBullet");
            ASSERT_EQ(static_cast<int>(fans.size()), 2 * n);
            for (int i = 0; i < n; ++i) {
                EXPECT_NEAR(Wrap(fans[i].angle - (Aim() + Pi + Deg(10) + i * Pi / 2)), 0, 1e-6);
                EXPECT_NEAR(Wrap(fans[n + i].angle - (Aim() + Pi - Deg(10) - i * Pi / 2)), 0, 1e-6);
            }
            EXPECT_DOUBLE_EQ(fans[0].turn, 140);
            EXPECT_DOUBLE_EQ(fans[0].accel, k % 2);  // the cycle count's parity, before it rises
            EXPECT_EQ(fans[0].A, drop2[nd]);
            EXPECT_EQ(fans[0].B, release[nd]);
            if (n == 5) {
                EXPECT_NEAR(Wrap(fans[4].angle - fans[0].angle), 0, 1e-9);  // four quarter turns
            }
        }
    }
}

TEST_F(WarbelTest, PhaseThreeRingsCarryAlternatingDrops) {
    const int period[4] = {300, 250, 200, 180};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE("nanido " + std::to_string(nd));
        ASSERT_NE(Fight(0, 3, nd), nullptr);
        const int P = period[nd];
        RunPhaseFrames(2 * P + 101);
        const std::vector<int> rings = {0, 100, P, P + 100, 2 * P, 2 * P + 100};
        EXPECT_EQ(FramesOf("CreateBullet", 21), rings);
        const double accel[6] = {0, 1, 1, 0, 0, 1};
        for (int k = 0; k < 6; ++k) {
            auto ring = At(rings[k], "CreateBullet");
            ASSERT_EQ(ring.size(), 8u);
            EXPECT_DOUBLE_EQ(ring[0].accel, accel[k]) << "ring " << k;
            EXPECT_DOUBLE_EQ(ring[0].turn, 0);
            const double base = Aim() + (k % 2 ? Pi / 8 : 0);
            EXPECT_NEAR(Wrap(ring[3].angle - (base + 3 * Pi / 4)), 0, 1e-6);
        }
    }
}

TEST_F(WarbelTest, NoSoundInAnyPhase) {
    for (int phase = 0; phase < 4; ++phase) {
        ASSERT_NE(Fight(0, phase, 3), nullptr);
        RunPhaseFrames(1200);
        EXPECT_TRUE(sounds.empty()) << "phase " << phase;
        EXPECT_FALSE(made.empty());
    }
}

}  // namespace
