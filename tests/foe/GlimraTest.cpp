// Glimra's four phases, read from what its attack routine makes frame by frame.
#include <numbers>
#include <string>

#include "BossBench.h"

namespace {

constexpr double Pi = std::numbers::pi;

class GlimraTest : public BossBench {
protected:
    void Fight(int phase, int nanido, int frames) {
        ASSERT_NE(MakeBoss(0, 0, phase, nanido), nullptr);
        RunPhaseFrames(frames);
    }
    // Frames in [from, to) at which the boss stood, by its moving flag.
    std::vector<int> StandingFrames(int frames) {
        std::vector<int> out;
        while (boss->frame < frames) {
            const int f = boss->frame;
            RunPhaseFrames(f + 1);
            if (!boss->moving) out.push_back(f);
        }
        return out;
    }
};

std::vector<int> Every(int from, int to, int step) {
    std::vector<int> out;
    for (int f = from; f < to; f += step) out.push_back(f);
    return out;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(GlimraTest, PhaseZeroEmittersStreamsAndThreeSpeedRings) {
    const int emitters[4] = {4, 5, 6, 8}, streams[4] = {3, 4, 5, 6}, ring[4] = {18, 20, 25, 30};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE("nanido " + std::to_string(nd));
        Fight(0, nd, 800);
        EXPECT_TRUE(Of("SpellCardTitle").empty());  // phase 0 has no title
        EXPECT_EQ(FramesOf("IbentSmile"), (std::vector<int>{0, 400}));  // the bench clears the pool
        for (const Made& s : Of("IbentSmile")) {
            EXPECT_FLOAT_EQ(s.x, 624);
            EXPECT_FLOAT_EQ(s.y, 848);
        }

        // A ring of turning emitters every 400 frames, 10 degrees past the aim.
        EXPECT_EQ(FramesOf("CreateBullet", 1), (std::vector<int>{0, 400}));
        auto ring0 = At(0, "CreateBullet");
        ASSERT_EQ(static_cast<int>(ring0.size()), emitters[nd]);
        for (int i = 0; i < emitters[nd]; ++i) {
            EXPECT_EQ(ring0[i].A, 400);
            EXPECT_EQ(ring0[i].B, 0);
            EXPECT_EQ(ring0[i].kind, 1);
            EXPECT_EQ(ring0[i].colour, 1);
            EXPECT_NEAR(ring0[i].turn, Deg(0.5), 1e-12);
            EXPECT_DOUBLE_EQ(ring0[i].speed, 2);
            EXPECT_NEAR(Wrap(ring0[i].angle - (Aim() + Deg(10) + i * 2 * Pi / emitters[nd])), 0, 1e-9);
        }

        // Streams: 19 volleys in the first 150 frames of every 200, then
        // the three-speed ring at the window's start.
        const std::vector<int> streamFrames = Join(Join(Every(0, 150, 8), Every(200, 350, 8)),
                                                   Join(Every(400, 550, 8), Every(600, 750, 8)));
        EXPECT_EQ(FramesOf("CreateBulletScaled"), streamFrames);
        for (int f : streamFrames) {
            auto shots = At(f, "CreateBulletScaled");
            const int n = streams[nd];
            const size_t expected = n + (f % 200 == 0 ? 3 * ring[nd] : 0);
            ASSERT_EQ(shots.size(), expected) << "frame " << f;
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(shots[i].param, 2);
                EXPECT_EQ(shots[i].kind, 4);
                EXPECT_EQ(shots[i].colour, 5);
                EXPECT_DOUBLE_EQ(shots[i].speed, 3.5);
                EXPECT_NEAR(Wrap(shots[i].angle - (Aim() + i * 2 * Pi / n)), 0, 1e-6);
            }
            if (f % 200 != 0) continue;
            const int m = ring[nd];
            for (int i = 0; i < m; ++i) {
                const Made* three = &shots[n + 3 * i];
                const double a = Aim() + Deg(10) + i * 2 * Pi / m;
                EXPECT_DOUBLE_EQ(three[0].speed, 2);
                EXPECT_DOUBLE_EQ(three[1].speed, 1.5);
                EXPECT_DOUBLE_EQ(three[2].speed, 1);
                EXPECT_NEAR(Wrap(three[0].angle - a), 0, 1e-6);
                EXPECT_NEAR(Wrap(three[1].angle - (a + Pi / m)), 0, 1e-6);
                EXPECT_NEAR(Wrap(three[2].angle - a), 0, 1e-6);
                EXPECT_EQ(three[0].kind, 1);
                EXPECT_EQ(three[2].colour, 0);
            }
        }
        EXPECT_EQ(boss->moving, 1);  // drifts all through phase 0
    }
}

TEST_F(GlimraTest, PhaseOneRingsSpiralAndCrossFans) {
    const int ring[4] = {14, 18, 22, 24}, arms[4] = {3, 4, 6, 8};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE("nanido " + std::to_string(nd));
        ASSERT_NE(MakeBoss(0, 0, 1, nd), nullptr);
        std::vector<int> standing = StandingFrames(450);
        // Stands through the ring and spiral windows, drifts from 281 to 449.
        EXPECT_EQ(standing, Every(0, 281, 1));

        auto titles = Of("SpellCardTitle");
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles[0].frame, 0);
        EXPECT_EQ(titles[0].A, 1);
        EXPECT_EQ(titles[0].B, 0);
        EXPECT_FLOAT_EQ(titles[0].x, 640);
        EXPECT_FLOAT_EQ(titles[0].y, 290);

        // Eight rings turning one way, eight the other, speeding up ring by ring.
        EXPECT_EQ(FramesOf("CreateBullet", 2), Every(0, 160, 10));
        for (int f : Every(0, 160, 10)) {
            auto rings = At(f, "CreateBullet");
            ASSERT_EQ(static_cast<int>(rings.size()), ring[nd]);
            const int k = (f % 80) / 10;
            EXPECT_NEAR(rings[0].speed, 1.7 + 0.1 * k, 1e-12);
            EXPECT_NEAR(rings[0].turn, (f < 80 ? 1 : -1) * Pi / 200, 1e-12);
            EXPECT_EQ(rings[0].A, 100);
            EXPECT_EQ(rings[0].kind, 8);
            EXPECT_EQ(rings[0].colour, 1);
            EXPECT_NEAR(Wrap(rings[1].angle - (Aim() + 2 * Pi / ring[nd])), 0, 1e-6);
        }

        // The resting spiral widens 10 px and turns 10 degrees per volley.
        EXPECT_EQ(FramesOf("CreateBullet", 4), Every(160, 280, 10));
        for (int f : Every(160, 280, 10)) {
            auto spiral = At(f, "CreateBullet");
            const int n = arms[nd];
            ASSERT_EQ(static_cast<int>(spiral.size()), 2 * n);
            const int w = (f - 160) / 10;
            for (int i = 0; i < 2 * n; ++i) {
                const Made& s = spiral[i];
                const bool outer = i >= n;
                const double a = (i % n) * 2 * Pi / n + Deg(10 * w) + (outer ? Deg(15) : 0);
                const double r = 10.0 * (w + (outer ? 1 : 0));
                EXPECT_NEAR(s.x, BossX + r * std::cos(a), 1e-3);
                EXPECT_NEAR(s.y, BossY + r * std::sin(a), 1e-3);
                EXPECT_NEAR(Wrap(s.angle - (a + Deg(30))), 0, 1e-9);
                EXPECT_EQ(s.A, 150);
                EXPECT_EQ(s.B, 100);
                EXPECT_EQ(s.G, 100);
                EXPECT_EQ(s.param, 5);
                EXPECT_EQ(s.kind, outer ? 1 : 0);
                EXPECT_EQ(s.colour, outer ? 4 : 3);
                EXPECT_NEAR(s.turn, Deg(-0.3), 1e-12);
                EXPECT_DOUBLE_EQ(s.speed, 0);
                EXPECT_DOUBLE_EQ(s.accel, 2.3f);
            }
        }

        // Crosses of three fans on hard and lunatic only; nothing else after 280.
        auto crosses = Of("CreateBulletScaled");
        if (nd < 2) {
            EXPECT_TRUE(crosses.empty());
        } else {
            EXPECT_EQ(FramesOf("CreateBulletScaled"), (std::vector<int>{330, 360, 390, 420}));
            auto fan = At(330);
            ASSERT_EQ(fan.size(), 9u);
            for (int r = 0; r < 3; ++r)
                for (int j = 0; j < 3; ++j)
                    EXPECT_NEAR(Wrap(fan[3 * r + j].angle - (Aim() + Deg((r - 1) * 90 + (j - 1) * 5))), 0, 1e-6);
            EXPECT_DOUBLE_EQ(fan[0].speed, 4);
            EXPECT_EQ(fan[0].kind, 0);
            EXPECT_EQ(fan[0].colour, 4);
        }
    }
}

TEST_F(GlimraTest, PhaseTwoTwinSpiralsTurnWithThePhaseClock) {
    const int arms[4] = {5, 6, 8, 10};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE("nanido " + std::to_string(nd));
        ASSERT_NE(MakeBoss(0, 0, 2, nd), nullptr);
        std::vector<int> standing = StandingFrames(1200);
        EXPECT_EQ(standing, Join(Every(0, 201, 1), Every(600, 801, 1)));
        auto title = Of("SpellCardTitle");
        ASSERT_EQ(title.size(), 1u);
        EXPECT_EQ(title[0].B, 1);

        // 26 volleys in each window, t = 0 to 200.
        const std::vector<int> volleys = Join(Every(0, 201, 8), Every(600, 801, 8));
        EXPECT_EQ(volleys.size(), 52u);
        EXPECT_EQ(FramesOf("CreateBulletScaled", 6), volleys);
        EXPECT_EQ(Of("CreateBulletScaled").size(), 52u * 2 * arms[nd]);
        for (int f : {0, 8, 200, 600}) {
            auto v = At(f, "CreateBulletScaled");
            ASSERT_EQ(static_cast<int>(v.size()), 2 * arms[nd]);
            // The clock itself turns the spirals, so the second window starts 600
            // degrees (240) round from the first, against the new aim.
            EXPECT_NEAR(Wrap(v[0].angle - (Aim() + Deg(f))), 0, 1e-6) << "frame " << f;
            EXPECT_NEAR(Wrap(v[1].angle - (Aim() - Deg(f) + Deg(3))), 0, 1e-6) << "frame " << f;
            EXPECT_EQ(v[0].param, 0);
            EXPECT_EQ(v[0].colour, 3);
            EXPECT_DOUBLE_EQ(v[0].speed, 2);
            EXPECT_EQ(v[1].param, 1);
            EXPECT_EQ(v[1].colour, 0);
            EXPECT_DOUBLE_EQ(v[1].speed, 1.2f);
            EXPECT_EQ(v[1].kind, 10);
            EXPECT_NEAR(Wrap(v[2].angle - (Aim() + 2 * Pi / arms[nd] + Deg(f))), 0, 1e-6);
        }
    }
}

TEST_F(GlimraTest, PhaseThreeRingsFansAndLargeShots) {
    const int ring[4] = {8, 12, 16, 20}, large[4] = {4, 5, 6, 8}, fan[4] = {3, 3, 5, 5};
    const int period[4] = {80, 70, 60, 50};
    const double fanSpeed[4] = {3.0, 3.1, 3.3, 3.5};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE("nanido " + std::to_string(nd));
        Fight(3, nd, 1000);
        ASSERT_EQ(Of("SpellCardTitle").size(), 1u);
        EXPECT_EQ(Of("SpellCardTitle")[0].B, 2);
        EXPECT_EQ(boss->moving, 1);

        // Large-shot rings come every 80 frames but from t = 80 of each 500:
        // 80 .. 480 in the first cycle, 140 .. 460 in the second.
        EXPECT_EQ(FramesOf("CreateBulletScaled", 8), Join(Every(80, 500, 80), Every(640, 1000, 80)));
        auto big = Of("CreateBulletScaled", 8);
        EXPECT_EQ(static_cast<int>(big.size()), 11 * large[nd]);
        EXPECT_EQ(big[0].kind, 4);
        EXPECT_EQ(big[0].colour, 5);
        EXPECT_DOUBLE_EQ(big[0].speed, 1.5);

        // Type 5: the ten rings of each cycle's first 40 frames, then fans.
        int rings = 0;
        const int o = period[nd];
        for (int f = 0; f < 1000; ++f) {
            auto v = At(f, "CreateBulletScaled");
            std::vector<Made> wobbling;
            for (const Made& m : v)
                if (m.type == 5) wobbling.push_back(m);
            const int t = f % 500;
            const bool ringFrame = t < 40 && f % 4 == 0;
            const bool fanFrame = t >= o && f % o < 40 && f % 4 == 0;
            ASSERT_EQ(static_cast<int>(wobbling.size()), (ringFrame ? ring[nd] : 0) + (fanFrame ? fan[nd] : 0))
                << "frame " << f;
            if (ringFrame) {
                ++rings;
                EXPECT_EQ(wobbling[0].kind, 12);
                EXPECT_EQ(wobbling[0].colour, t == 0 ? 0 : 5);
                EXPECT_DOUBLE_EQ(wobbling[0].speed, 4);
            }
            if (fanFrame) {
                const Made& first = wobbling[ringFrame ? ring[nd] : 0];
                EXPECT_EQ(first.kind, 1);
                EXPECT_DOUBLE_EQ(first.speed, fanSpeed[nd]);
                EXPECT_EQ(first.colour, f % o == 0 ? 0 : 5);
                // Dropping fans on the 80-frame beat, whatever the fan period.
                EXPECT_DOUBLE_EQ(first.turn, f % 80 == 36 ? 1 : 0) << "frame " << f;
            }
        }
        EXPECT_EQ(rings, 20);
    }
}

TEST_F(GlimraTest, FanWindowsOffTheFourFrameBeatKeepTheOldAim) {
    // Normal: fan period 70. The window at 70 opens on a frame that is not a
    // multiple of 4, so its first fan (72) is not re-aimed and has no colour 0.
    ASSERT_NE(MakeBoss(0, 0, 3, 1), nullptr);
    RunPhaseFrames(72);
    const double firstAim = Aim();
    // The player moves before the window; the stored aim stays.
    PlacePlayer(BossX + 100, BossY);
    RunPhaseFrames(141);
    auto fan72 = At(72, "CreateBulletScaled");
    ASSERT_EQ(fan72.size(), 3u);
    EXPECT_NEAR(Wrap(fan72[1].angle - firstAim), 0, 1e-6);
    EXPECT_EQ(fan72[1].colour, 5);
    // The window at 140 opens on the beat: re-aimed, colour 0.
    auto fan140 = At(140, "CreateBulletScaled");
    ASSERT_EQ(fan140.size(), 3u);
    EXPECT_EQ(fan140[1].colour, 0);
    EXPECT_NEAR(Wrap(fan140[1].angle - DirectionToPlayer(BossX, BossY)), 0, 1e-6);
}

TEST_F(GlimraTest, OneSmileWaitsForTheEventAndAFullPoolStopsNothingElse) {
    ASSERT_NE(MakeBoss(0, 0, 0, 1), nullptr);
    RunPhaseFrames(1201, true);
    EXPECT_EQ(FramesOf("IbentSmile"), (std::vector<int>{0}));
    EXPECT_EQ(IbentObjectPool->Count(), 1);

    ASSERT_NE(MakeBoss(0, 0, 0, 1), nullptr);
    ClearTaskPool(IbentObjectPool);
    while (PlaceDot(IbentObjectPool, 0, 0)) {
    }
    RunPhaseFrames(1, true);
    EXPECT_EQ(Of("IbentSmile").size(), 1u);  // asked for, not made
    EXPECT_EQ(Of("CreateBullet", 1).size(), 5u);
    EXPECT_EQ(Of("CreateBulletScaled").size(), 4u + 3 * 20);
}

TEST_F(GlimraTest, AfterTheLastPhaseNothingIsMade) {
    ASSERT_NE(MakeBoss(0, 0, 4, 3), nullptr);
    RunPhaseFrames(500);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(boss->moving, 0);
}

}  // namespace
