#include <algorithm>
#include <cmath>

#include "BossBench.h"
#include "game/foe/Bonzu.h"
#include "game/foe/BonzuGlyphs.h"
#include "game/shot/Bullet.h"

namespace {

class BonzuTest : public BossBench {
protected:
    Bonzu* bonzu = nullptr;

    void Run(int nanido, int phase, int frames) {
        bonzu = static_cast<Bonzu*>(MakeBoss(1, 1, phase, nanido));
        RunPhaseFrames(frames);
    }
};

int Cells(const Glyph& g) {
    int n = 0;
    ForEachGlyphCell(g, [&](int, int) { ++n; });
    return n;
}

TEST(BonzuGlyphs, BothTablesHoldFiveGlyphsOfModestSize) {
    std::vector<int> aimed, crosses;
    for (const Glyph& g : AimedGlyphs) aimed.push_back(Cells(g));
    for (const Glyph& g : CrossGlyphs) crosses.push_back(Cells(g));
    EXPECT_EQ(aimed, (std::vector<int>{20, 12, 10, 12, 18}));
    // A cross volley makes six shots a cell on hard: keep the glyphs light.
    for (int n : crosses) {
        EXPECT_GT(n, 0);
        EXPECT_LE(n, 25);
    }
    int r = -1, c = -1;
    ForEachGlyphCell(AimedGlyphs[2], [&](int row, int column) {
        if (r < 0) r = row, c = column;
    });
    EXPECT_EQ(r, 2);  // the first set cell, read row by row
    EXPECT_EQ(c, 9);
}

// The backward fans of the first phase on each difficulty: the volley frames
// follow the phase clock, not the cycle, so an odd cycle may start late.
TEST_F(BonzuTest, BackwardFansFollowThePhaseClock) {
    struct Case {
        int nanido;
        std::vector<int> volleys;  // cycle offsets in the first two cycles
        double halfSize;
        double speed;
    };
    const Case cases[] = {
        {0, {72, 108, 144, 540, 576, 612}, 350, 3.0},
        {1, {60, 90, 120, 150, 510, 540, 570, 600}, 350, 3.5},
        {2, {75, 100, 125, 150, 175, 525, 550, 575, 600, 625}, 400, 4.0},
        {3, {60, 80, 100, 120, 140, 160, 520, 540, 560, 580, 600, 620}, 400, 4.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nanido);
        Run(c.nanido, 0, 900);
        EXPECT_EQ(FramesOf("CreateBullet", 24), c.volleys);
        const std::vector<Made> fields = Of("CreateBullet", 23);
        ASSERT_EQ(fields.size(), 2u);
        EXPECT_EQ(fields[0].frame, 0);
        EXPECT_EQ(fields[1].frame, 450);
        EXPECT_EQ(fields[0].A, 400);
        EXPECT_DOUBLE_EQ(fields[0].accel, c.halfSize);
        for (const Made& m : Of("CreateBullet", 24)) {
            EXPECT_DOUBLE_EQ(m.speed, c.speed);
            EXPECT_EQ(m.kind, 6);
            EXPECT_EQ(m.colour, 1);
        }
        // It stands while it fires, drifts from 180, and walks up at 449.
        EXPECT_FALSE(Drifted(179));
        EXPECT_TRUE(Drifted(180));
        EXPECT_TRUE(Drifted(448));
        EXPECT_FALSE(Drifted(449));
        EXPECT_EQ(approaches, (std::vector<int>{449, 899}));
    }
}

// Each volley grows by a tenth of the base count and widens by one step from
// a half turn, centred behind the aim held at the window's first volley.
TEST_F(BonzuTest, BackwardFansWidenAwayFromTheHeldAim) {
    struct Case {
        int nanido, frame;
        int count;
        double width;
    };
    const Case cases[] = {
        {0, 72, 24, 180},       // 1.2 x 20
        {0, 144, 28, 240},      // 1.4 x 20; two steps of 90 / (120 div 36)
        {1, 90, 33, 202.5},     // 1.3 x 26 = 33.8; 90 / (120 div 30) = 22.5
        {3, 160, 57, 180 + 5 * 15.0},  // 1.8 x 32 = 57.6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Run(c.nanido, 0, c.frame + 1);
        const std::vector<Made> fan = At(c.frame, "CreateBullet", 24);
        ASSERT_EQ(fan.size(), static_cast<size_t>(c.count));
        const double step = c.width / c.count;
        EXPECT_NEAR(fan[0].angle, Aim() + Degrees(180 - (c.count / 2) * step), 1e-6);
        EXPECT_NEAR(fan.back().angle - fan[0].angle, Degrees((c.count - 1) * step), 1e-6);
    }
}

TEST_F(BonzuTest, TheFanAimIsTakenAtTheWindowsFirstVolleyOnly) {
    const double down = Aim();
    Run(1, 0, 61);
    EXPECT_FALSE(At(60, "CreateBullet", 24).empty());
    PlayerWorldX = BossX + 100;  // the player steps aside after the first volley
    PlayerWorldY = BossY;
    RunPhaseFrames(91);
    EXPECT_NEAR(bonzu->fanAim, down, 1e-9);
    const std::vector<Made> fan = At(90, "CreateBullet", 24);
    ASSERT_FALSE(fan.empty());
    EXPECT_NEAR(fan[0].angle, down + Deg(180 - 16 * (202.5 / 33)), 1e-9);
    // The next window takes the new aim.
    RunPhaseFrames(511);
    EXPECT_NEAR(bonzu->fanAim, 0, 1e-9);
}

// The second phase: fans held in a small field until the cycle's frame 450,
// and a ring that always points the same ways.
TEST_F(BonzuTest, HeldFansAllReleaseTogetherAndTheRingIgnoresTheAim) {
    const int fans[] = {15, 18, 22, 25}, rings[] = {5, 6, 8, 10}, sizes[] = {100, 125, 150, 200};
    const int Q[] = {36, 30, 25, 20};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE(nd);
        Run(nd, 1, 650);
        const std::vector<Made> fields = Of("CreateBullet", 23);
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_FLOAT_EQ(fields[0].y, BossY + 30);
        EXPECT_EQ(fields[0].A, 450);
        EXPECT_DOUBLE_EQ(fields[0].accel, sizes[nd]);
        for (int f : FramesOf("CreateBullet", 25)) {
            EXPECT_GE(f, 50);
            EXPECT_LT(f, 400);
            EXPECT_EQ(f % Q[nd], 0);
            const std::vector<Made> fan = At(f, "CreateBullet", 25);
            ASSERT_EQ(fan.size(), static_cast<size_t>(fans[nd]));
            const double step = 180.0 / fans[nd];
            for (size_t i = 0; i < fan.size(); ++i) {
                EXPECT_EQ(fan[i].A, 450 - f);
                EXPECT_NEAR(fan[i].angle, Aim() + Degrees(-(fans[nd] / 2) * step + i * step), 1e-6);
                EXPECT_GE(fan[i].accel, 1.0);
                EXPECT_LE(fan[i].accel, 3.9 + 1e-6);
            }
        }
        const std::vector<int> ringFrames = FramesOf("CreateBulletScaled", 0);
        ASSERT_FALSE(ringFrames.empty());
        EXPECT_LT(ringFrames.back(), 350);
        EXPECT_EQ(At(0, "CreateBulletScaled", 0).size(), static_cast<size_t>(rings[nd]));
        EXPECT_FALSE(Drifted(399));
        EXPECT_TRUE(Drifted(400));
        EXPECT_TRUE(approaches.empty());
    }
    // The ring's directions whatever the aim.
    PlayerWorldX = BossX - 100;
    PlayerWorldY = BossY - 37;
    Run(2, 1, 1);
    const std::vector<Made> ring = At(0, "CreateBulletScaled", 0);
    ASSERT_EQ(ring.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(ring[i].angle, Degrees((i + 4) * 45.0), 1e-6);
}

TEST_F(BonzuTest, TheCircleFieldAndTheLongerReach) {
    const int shots[] = {6, 8, 10, 12}, period[] = {25, 20, 25, 20};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE(nd);
        Run(nd, 2, 900);
        EXPECT_EQ(bonzu->approachDistance, 200);
        const std::vector<Made> fields = Of("CreateBullet", 27);
        ASSERT_EQ(fields.size(), 2u);
        EXPECT_EQ(fields[1].frame, 450);
        const Made& f = fields[0];
        EXPECT_EQ(f.A, 300);
        EXPECT_EQ(f.B, shots[nd]);
        EXPECT_DOUBLE_EQ(f.turn, period[nd]);
        EXPECT_DOUBLE_EQ(f.speed, 1.8);
        EXPECT_DOUBLE_EQ(f.accel, 250);
        EXPECT_NEAR(f.angle, Aim(), 1e-6);
        EXPECT_FALSE(Drifted(249));
        EXPECT_TRUE(Drifted(250));
        EXPECT_EQ(approaches, (std::vector<int>{449, 899}));
        EXPECT_EQ(Of("SpellCardTitle").at(0).B, 2);
    }
}

// The last phase: a glyph volley every 40 frames while it drifts, then
// crosses of the second table, turning 18 degrees a volley.
TEST_F(BonzuTest, GlyphVolleysThenCrosses) {
    struct Case {
        int nanido, period, Q, lastCross, shotsPerCell;
    };
    const Case cases[] = {{0, 550, 20, 540, 4}, {1, 550, 20, 540, 4}, {2, 500, 15, 495, 6}, {3, 450, 10, 430, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nanido);
        Run(c.nanido, 3, c.period);
        EXPECT_EQ(Of("SpellCardTitle").at(0).B, 2);
        // Glyph g at frames 0, 40, ... 160: its cells plus two side lines of ten.
        for (int g = 0; g < 5; ++g) {
            const std::vector<Made> v = At(40 * g, "CreateBulletScaled", 0);
            ASSERT_EQ(v.size(), static_cast<size_t>(Cells(AimedGlyphs[g]) + 20));
            EXPECT_EQ(v[0].colour, 4);
            EXPECT_DOUBLE_EQ(v[0].speed, 5.5);
            EXPECT_NEAR(v[0].angle, Aim(), 1e-6);
            const Made& side = v.back();
            EXPECT_EQ(side.colour, 2);
            EXPECT_DOUBLE_EQ(side.speed, 2.0 + 0.4 * 9);
            EXPECT_NEAR(side.angle, Aim() + Degrees(30), 1e-6);
        }
        EXPECT_EQ(bonzu->glyphCount, 5);
        std::vector<int> crosses;
        for (int f : FramesOf("CreateBulletScaled", 0))
            if (f >= 240) crosses.push_back(f);
        ASSERT_FALSE(crosses.empty());
        EXPECT_EQ(crosses.front(), 240);
        EXPECT_EQ(crosses.back(), c.lastCross);
        EXPECT_EQ(crosses.size(), static_cast<size_t>((c.lastCross - 240) / c.Q + 1));
        for (int f : crosses) {
            const int k = f / c.Q;
            const std::vector<Made> v = At(f, "CreateBulletScaled", 0);
            ASSERT_EQ(v.size(), static_cast<size_t>(Cells(CrossGlyphs[k % 5]) * c.shotsPerCell));
            const double b = Aim() - Degrees(18 * k);
            EXPECT_NEAR(v[0].angle, b, 1e-6);
            EXPECT_NEAR(v[3].angle, b - Degrees(90), 1e-6);
            if (c.shotsPerCell == 6) {
                EXPECT_DOUBLE_EQ(v[5].speed, 3.5);
                EXPECT_NEAR(v[5].angle, b + Degrees(171), 1e-6);
            }
        }
        EXPECT_TRUE(Drifted(239));
        EXPECT_FALSE(Drifted(240));
        EXPECT_EQ(approaches, (std::vector<int>{c.period - 1}));
    }
}

TEST_F(BonzuTest, AGlyphFliesAsOneBlockCentredOnTheBoss) {
    Run(0, 3, 1);
    const std::vector<Made> v = At(0, "CreateBulletScaled", 0);
    std::vector<std::pair<float, float>> cells;
    ForEachGlyphCell(AimedGlyphs[0], [&](int r, int c) { cells.push_back({BossX - 40 + 8 * c, BossY - 40 + 8 * r}); });
    ASSERT_GE(v.size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_FLOAT_EQ(v[i].x, cells[i].first);
        EXPECT_FLOAT_EQ(v[i].y, cells[i].second);
    }
}

}  // namespace
