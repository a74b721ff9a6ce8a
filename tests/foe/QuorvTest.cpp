#include "BossBench.h"
#include "game/shot/Bullet.h"

namespace {

using QuorvTest = BossBench;

// The bursts of the first phase: a window of eight bursts every four frames at
// the start of each cycle, or seven when the cycle starts off the beat.
TEST_F(QuorvTest, BurstsOpenEveryCycleOnEachDifficulty) {
    struct Case {
        int nanido;
        int period;
        std::vector<int> secondWindow;
    };
    const Case cases[] = {
        {0, 350, {352, 356, 360, 364, 368, 372, 376}},
        {1, 350, {352, 356, 360, 364, 368, 372, 376}},
        {2, 400, {400, 404, 408, 412, 416, 420, 424, 428}},
        {3, 400, {400, 404, 408, 412, 416, 420, 424, 428}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nanido);
        MakeBoss(1, 0, 0, c.nanido);
        RunPhaseFrames(2 * c.period);
        std::vector<int> expected = {0, 4, 8, 12, 16, 20, 24, 28};
        expected.insert(expected.end(), c.secondWindow.begin(), c.secondWindow.end());
        EXPECT_EQ(FramesOf("CreateBullet", 29), expected);
        for (int f : expected) {
            const std::vector<Made> burst = At(f, "CreateBullet", 29);
            ASSERT_EQ(burst.size(), 20u) << f;
            // Later bursts of a window reach higher speeds.
            EXPECT_DOUBLE_EQ(burst[0].accel, (f % c.period) / 4 + 0.5) << f;
        }
        EXPECT_EQ(Of("CreateBullet").size(), Of("CreateBullet", 29).size());
    }
}

TEST_F(QuorvTest, ABurstIsAHalfFanOfTwinShotsDifferingOnlyInColour) {
    MakeBoss(1, 0, 0, 2);
    RunPhaseFrames(5);
    const std::vector<Made> burst = At(4, "CreateBullet", 29);
    ASSERT_EQ(burst.size(), 20u);
    for (int i = 0; i < 10; ++i) {
        const Made& a = burst[2 * i];
        const Made& b = burst[2 * i + 1];
        EXPECT_NEAR(a.angle, Aim() + Deg(-90 + 18 * i), 1e-9);
        for (const Made* r : {&a, &b}) {
            EXPECT_EQ(r->A, 60);
            EXPECT_EQ(r->kind, 4);
            EXPECT_EQ(r->param, 0);
            EXPECT_EQ(r->G, 0);
            EXPECT_DOUBLE_EQ(r->turn, 3);  // the kind it turns into
            EXPECT_DOUBLE_EQ(r->speed, 1.0);
            EXPECT_DOUBLE_EQ(r->accel, 1.5);
            EXPECT_FLOAT_EQ(r->x, BossX);
            EXPECT_FLOAT_EQ(r->y, BossY);
        }
        EXPECT_DOUBLE_EQ(b.angle, a.angle);
        EXPECT_EQ(a.colour, 0);
        EXPECT_EQ(a.B, 0);
        EXPECT_EQ(b.colour, 1);
        EXPECT_EQ(b.B, 1);
    }
}

TEST_F(QuorvTest, TitleAndApproachesOfTheFirstPhaseAndNeverADrift) {
    MakeBoss(1, 0, 0, 0);
    RunPhaseFrames(1600);
    const std::vector<Made> titles = Of("SpellCardTitle");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].frame, 0);
    EXPECT_EQ(titles[0].A, 2);  // the set
    EXPECT_EQ(titles[0].B, 0);
    EXPECT_EQ(approaches, (std::vector<int>{499, 999, 1499}));
    EXPECT_TRUE(drifted.empty());
}

// In the later phases it stands: no shot, no title, no approach, while each
// phase change still clears what was flying.
TEST_F(QuorvTest, LaterPhasesFireNothingButStillClearTheField) {
    Boss* quorv = MakeBoss(1, 0, 0, 3);
    RunPhaseFrames(10);
    for (int phase = 1; phase <= 4; ++phase) {
        SCOPED_TRACE(phase);
        Bullet* left = new (TakeSlot<Bullet>(BulletPool)) Bullet(0, 500, 500, 0, 1, 0, 1, 0, 8, 0, 0);
        made.clear();
        BossPhase = phase;
        quorv->Move();
        EXPECT_EQ(left->vanish, VanishFrames);
        EXPECT_EQ(left->colour, 2);
        ClearTaskPool(BulletPool);
        RunPhaseFrames(1000);
        EXPECT_TRUE(made.empty());
        EXPECT_TRUE(approaches.empty());
        EXPECT_TRUE(drifted.empty());
        EXPECT_EQ(quorv->frame, 1000);
    }
}

}  // namespace
