// Frosk's four phases, read from what its attack routine makes frame by frame.
#include <cstdlib>
#include <numbers>
#include <string>

#include "BossBench.h"

namespace {

constexpr double Pi = std::numbers::pi;

std::vector<int> Every(int from, int to, int step) {
    std::vector<int> out;
    for (int f = from; f < to; f += step) out.push_back(f);
    return out;
}

using FroskTest = BossBench;

TEST_F(FroskTest, PhaseZeroLinesWheelsFansAndWalksUp) {
    const int line[4] = {8, 12, 15, 20}, spokes[4] = {5, 6, 8, 10}, fan[4] = {3, 5, 7, 9};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE("nanido " + std::to_string(nd));
        ASSERT_NE(MakeBoss(0, 3, 0, nd), nullptr);
        keepPlace = false;  // the player stands within reach, so Frosk never moves
        std::vector<int> approaches;
        while (boss->frame < 1000) {
            const int f = boss->frame;
            RunPhaseFrames(f + 1);
            if (boss->approachMode) approaches.push_back(f);
            else EXPECT_EQ(boss->moving, 0) << "frame " << f;
        }
        EXPECT_EQ(approaches, (std::vector<int>{499, 999}));
        EXPECT_EQ(boss->frameCount, 1001);  // one approach frame so far, which the clock skips
        EXPECT_FLOAT_EQ(boss->x, BossX);
        EXPECT_FLOAT_EQ(boss->y, BossY);

        auto title = Of("SpellCardTitle");
        ASSERT_EQ(title.size(), 1u);
        EXPECT_EQ(title[0].A, 2);
        EXPECT_EQ(title[0].B, 0);

        // Lines in the first 300 of every 1000 frames, both sides at once.
        std::vector<int> lineFrames = Every(0, 300, 50);
        std::vector<int> wheelFrames = Every(500, 1000, 100);
        std::vector<int> bullet012;
        for (int f : FramesOf("CreateBullet", 12)) bullet012.push_back(f);
        std::vector<int> expected = lineFrames;
        expected.insert(expected.end(), wheelFrames.begin(), wheelFrames.end());
        EXPECT_EQ(bullet012, expected);
        const int n = line[nd];
        for (int f : lineFrames) {
            auto shots = At(f, "CreateBullet");
            ASSERT_EQ(static_cast<int>(shots.size()), 2 * n);
            for (int i = 0; i < 2 * n; ++i) {
                const Made& s = shots[i];
                const bool first = i < n;
                EXPECT_EQ(s.A, (120 / n) * (n - i % n));
                EXPECT_EQ(s.B, first ? 1 : 0);
                EXPECT_NEAR(Wrap(s.angle - (Aim() + Deg(first ? 80 : -80))), 0, 1e-6);
                EXPECT_NEAR(s.turn, Deg(first ? -90 : 90), 1e-12);
                EXPECT_DOUBLE_EQ(s.speed, 5.5);
                EXPECT_DOUBLE_EQ(s.accel, 2.5);
                EXPECT_EQ(s.kind, 8);
                EXPECT_EQ(s.colour, 1);
            }
        }
        if (nd == 0) {
            // Easy: the first shot of a line stops at its frame 120, the last at 15.
            EXPECT_EQ(At(0, "CreateBullet")[0].A, 120);
            EXPECT_EQ(At(0, "CreateBullet")[7].A, 15);
        }

        // Wheels of ten spokes, turning clockwise at 600 and 800, the other way at 500, 700, 900.
        const int m = spokes[nd];
        for (int f : wheelFrames) {
            auto shots = At(f, "CreateBullet");
            ASSERT_EQ(static_cast<int>(shots.size()), 10 * m);
            const bool clockwise = f % 200 == 0;
            const int q = (f - 500) / 100;
            for (int j : {0, 9}) {
                for (int i : {0, m - 1}) {
                    const Made& s = shots[j * m + i];
                    EXPECT_EQ(s.B, clockwise ? 1 : 0);
                    EXPECT_EQ(s.A, (120 / m) * (m - i));
                    EXPECT_NEAR(Wrap(s.angle - (Aim() + Deg(clockwise ? 98 + 36 * j : -62 + 36 * j))), 0, 1e-6);
                    const double swing = 30 * std::cos(Deg(i * 360.0 / m + 10 * j)) + 5 * q;
                    EXPECT_NEAR(s.turn, Deg(clockwise ? swing : -swing), 1e-9);
                    EXPECT_DOUBLE_EQ(s.accel, 1.5);
                }
            }
        }

        // The aimed fan at 50 past every hundred.
        EXPECT_EQ(FramesOf("CreateBulletScaled"), Every(50, 1000, 100));
        auto fan50 = At(50, "CreateBulletScaled");
        const int p = fan[nd];
        ASSERT_EQ(static_cast<int>(fan50.size()), p);
        EXPECT_NEAR(Wrap(fan50[p / 2].angle - Aim()), 0, 1e-6);
        EXPECT_NEAR(Wrap(fan50[0].angle - (Aim() - (p / 2) * Deg(180.0 / p))), 0, 1e-6);
        EXPECT_DOUBLE_EQ(fan50[0].speed, 3);
        EXPECT_EQ(fan50[0].kind, 1);
        EXPECT_EQ(fan50[0].colour, 4);
    }
}

TEST_F(FroskTest, PhaseOneRestingShotsAllStopTogether) {
    const int pace[4] = {11, 9, 7, 6}, count[4] = {4, 6, 8, 10}, lines[4] = {5, 6, 8, 10};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE("nanido " + std::to_string(nd));
        ASSERT_NE(MakeBoss(0, 3, 1, nd), nullptr);
        RunPhaseFrames(1700);
        EXPECT_EQ(boss->moving, 1);
        EXPECT_EQ(Of("SpellCardTitle")[0].B, 1);

        // Sparks in the first 70 frames of each 850; the charge sound only once.
        std::vector<int> sparks = Every(0, 70, 10);
        for (int f : Every(850, 920, 10)) sparks.push_back(f);
        EXPECT_EQ(FramesOf("ChargeEffect"), sparks);
        EXPECT_EQ(At(0, "ChargeEffect").size(), 4u);
        EXPECT_EQ(SoundFrames(SeCharge), (std::vector<int>{0}));

        std::vector<int> restFrames;
        for (int f = 0; f < 1700; ++f) {
            const int t = f % 850;
            if (t >= 70 && t < 370 && f % pace[nd] == 0) restFrames.push_back(f);
        }
        EXPECT_EQ(FramesOf("CreateBullet", 13), restFrames);
        for (int f : restFrames) {
            auto shots = At(f, "CreateBullet");
            ASSERT_EQ(static_cast<int>(shots.size()), count[nd]);
            const int t = f % 850, k = t / pace[nd];
            for (int i = 0; i < count[nd]; ++i) {
                const Made& s = shots[i];
                // Every shot of a window comes to rest at t = 370.
                EXPECT_EQ(t + s.A, 370);
                EXPECT_EQ(s.B, 1);
                EXPECT_EQ(s.colour, (k + i) % 6);
                EXPECT_NEAR(s.speed, 2.0 + 0.8 * ((k + i) % 4), 1e-12);
                EXPECT_DOUBLE_EQ(s.accel, 2);
                EXPECT_NEAR(s.turn, Deg(360 * std::cos(Deg(10 * (t % 36)))), 1e-9);
                const double off = Wrap(s.angle - Aim() - Deg(90 * i));
                EXPECT_GE(off, -1e-6);
                EXPECT_LE(off, Deg(89) + 1e-6);
            }
        }

        std::vector<int> lineFrames;
        for (int f = 0; f < 1700; ++f) {
            const int t = f % 850;
            if (t >= 360 && t < 570 && f % 30 == 0) lineFrames.push_back(f);
        }
        EXPECT_EQ(FramesOf("CreateBulletScaled"), lineFrames);
        auto five = At(lineFrames[0], "CreateBulletScaled");
        const int q = lines[nd];
        ASSERT_EQ(static_cast<int>(five.size()), 5 * q);
        for (int j = 0; j < 5; ++j) {
            EXPECT_NEAR(Wrap(five[j * q].angle - (Aim() + Deg(-72 + 36 * j))), 0, 1e-6);
            EXPECT_NEAR(five[j * q + q - 1].speed, 4.0 + 0.2 * (q - 1), 1e-12);
        }
    }
}

TEST_F(FroskTest, PhaseTwoChargesThenPentagonsAndFromNormalASlowRing) {
    struct Case {
        int nanido;
        int pace, base;
        std::vector<int> rings;
        int ring;
    } cases[] = {
        {0, 10, 190, {}, 0},
        {1, 8, 140, {449, 899}, 10},
        {2, 6, 120, {349, 699}, 14},
        {3, 5, 100, {249, 499, 749}, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("nanido " + std::to_string(c.nanido));
        ASSERT_NE(MakeBoss(0, 3, 2, c.nanido), nullptr);
        RunPhaseFrames(900);
        // Nothing but the charge in the first 70 frames.
        for (const Made& m : made) {
            if (m.frame >= 70) continue;
            EXPECT_TRUE(std::string(m.maker) == "ChargeEffect" || std::string(m.maker) == "SpellCardTitle") << m.maker;
        }
        EXPECT_EQ(SoundFrames(SeCharge), (std::vector<int>{0}));
        EXPECT_EQ(FramesOf("ChargeEffect"), Every(0, 70, 10));

        EXPECT_EQ(FramesOf("CreateBulletScaled"), c.rings);
        for (int f : c.rings) {
            auto ring = At(f, "CreateBulletScaled");
            ASSERT_EQ(static_cast<int>(ring.size()), c.ring);
            EXPECT_NEAR(Wrap(ring[0].angle - (Aim() - Pi)), 0, 1e-6);
            EXPECT_NEAR(Wrap(ring[1].angle - (Aim() - Pi + 2 * Pi / c.ring)), 0, 1e-6);
            EXPECT_DOUBLE_EQ(ring[0].speed, 0.5);
            EXPECT_EQ(ring[0].kind, 8);
            EXPECT_EQ(ring[0].colour, 0);
        }

        std::vector<int> pentagons;
        for (int f = 70; f < 900; ++f)
            if (f % c.pace == 0) pentagons.push_back(f);
        EXPECT_EQ(FramesOf("CreateBullet", 14), pentagons);
        for (int f : {pentagons[0], pentagons[1], pentagons.back()}) {
            auto p = At(f, "CreateBullet");
            ASSERT_EQ(p.size(), 5u);
            const int v = f / c.pace;
            EXPECT_EQ(p[0].A, c.base + static_cast<int>(60 * std::sin(Deg(v % 180))));
            for (int i = 0; i < 5; ++i) EXPECT_NEAR(Wrap(p[i].angle - Deg(3 * v - 144 + 72 * i)), 0, 1e-9);
            EXPECT_DOUBLE_EQ(p[0].speed, 2);
            EXPECT_EQ(p[0].colour, 2);
        }
    }
    // Easy, frame 70: the seventh volley bursts at 190 + int(60 sin 7 degrees) = 197.
    ASSERT_NE(MakeBoss(0, 3, 2, 0), nullptr);
    RunPhaseFrames(71);
    EXPECT_EQ(At(70, "CreateBullet")[0].A, 197);
}

TEST_F(FroskTest, PhaseThreeCloudFlowersAndSpiral) {
    const int pace[4] = {20, 15, 8, 6}, arms[4] = {3, 4, 5, 6}, flowers[4] = {5, 6, 8, 10};
    const int radius[4] = {160, 220, 250, 300};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE("nanido " + std::to_string(nd));
        ASSERT_NE(MakeBoss(0, 3, 3, nd), nullptr);
        RunPhaseFrames(1000);
        EXPECT_EQ(FramesOf("WhiteEffect"), (std::vector<int>{0, 500}));
        auto cloud = At(0, "WhiteEffect");
        ASSERT_EQ(cloud.size(), 1u);
        EXPECT_EQ(cloud[0].param, 400);
        EXPECT_DOUBLE_EQ(cloud[0].scale, 6);
        EXPECT_DOUBLE_EQ(cloud[0].speed, 0);

        EXPECT_EQ(FramesOf("CreateBullet", 15), (std::vector<int>{100, 600}));
        auto bloom = At(100, "CreateBullet");
        const int c = flowers[nd];
        ASSERT_EQ(static_cast<int>(bloom.size()), c);
        for (int i = 0; i < c; ++i) {
            const double a = Deg(180.0 / c + i * 360.0 / c);
            EXPECT_NEAR(bloom[i].x, BossX + radius[nd] * std::cos(a), 1e-3);
            EXPECT_NEAR(bloom[i].y, BossY + radius[nd] * std::sin(a), 1e-3);
            EXPECT_NEAR(bloom[i].angle, a, 1e-9);
            EXPECT_EQ(bloom[i].A, 5);
            EXPECT_EQ(bloom[i].B, i / 5);
            EXPECT_DOUBLE_EQ(bloom[i].speed, 0);
        }

        EXPECT_EQ(FramesOf("CreateBulletScaled"), Every(0, 1000, pace[nd]));
        const int s = arms[nd];
        const int v = 1;
        auto spiral = At(pace[nd], "CreateBulletScaled");
        ASSERT_EQ(static_cast<int>(spiral.size()), nd == 0 ? s : 2 * s);
        const int stride = nd == 0 ? 1 : 2;
        for (int i = 0; i < s; ++i) {
            const double a1 = Deg(180 * std::cos(Deg(10 * v)) + i * 360.0 / s);
            const double a2 = Deg(180 * std::cos(Deg(20 * v)) + i * 360.0 / s);
            const Made& first = spiral[i * stride];
            EXPECT_NEAR(first.x, BossX + 30 * std::cos(a1), 1e-3);
            EXPECT_NEAR(first.y, BossY + 30 * std::sin(a1), 1e-3);
            EXPECT_NEAR(first.angle, a1, 1e-9);
            EXPECT_NEAR(first.speed, 4.0 + 0.2 * i, 1e-12);
            EXPECT_EQ(first.kind, 6);
            EXPECT_EQ(first.colour, 2);
            if (nd == 0) continue;
            // The second shot stands where one angle puts it and flies along the other's mirror.
            const Made& second = spiral[i * 2 + 1];
            EXPECT_NEAR(second.x, BossX + 30 * std::cos(-a2), 1e-3);
            EXPECT_NEAR(second.y, BossY + 30 * std::sin(-a2), 1e-3);
            EXPECT_NEAR(second.angle, -a1, 1e-9);
            EXPECT_EQ(second.colour, 1);
        }
    }
}

TEST_F(FroskTest, FullPoolsDropShotsNotTheTimeline) {
    // With BulletPool full every volley is still asked for in its frame.
    ASSERT_NE(MakeBoss(0, 3, 0, 2), nullptr);
    while (PlaceDot(BulletPool, 0, 0)) {
    }
    RunPhaseFrames(120, true);
    EXPECT_EQ(FramesOf("CreateBullet", 12), (std::vector<int>{0, 50, 100}));
    EXPECT_EQ(FramesOf("CreateBulletScaled"), (std::vector<int>{50}));
    int shots = 0;
    ForEachTask<CMover>(BulletPool, [&](CMover* m) { shots += dynamic_cast<Bullet*>(m) != nullptr; });
    EXPECT_EQ(shots, 0);
}

}  // namespace
