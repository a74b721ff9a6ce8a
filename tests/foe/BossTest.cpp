#include <cmath>
#include <numbers>

#include "FoeWorld.h"
#include "game/foe/Boss.h"
#include "game/shot/BulletFactory.h"

namespace {

constexpr double Pi = std::numbers::pi;

// A boss whose attack routine only records its phase clock and answers
// whether to drift.
class ScriptedBoss : public Boss {
public:
    ScriptedBoss(float x_, float y_, bool axisByAxis) : Boss(x_, y_, 32), kindB(axisByAxis) {}
    void Move() override {
        RunBossMove(kindB ? Drift::AxisByAxis : Drift::WholeStep, 0.5f, [this] {
            PhaseChangeStep({4, deleteEmitters, keepLasers});
            attackFrames.push_back(frame);
            return drift;
        });
    }
    void Draw() override { DrawBoss(3, frameCount); }

    bool kindB;
    bool drift = false;
    bool deleteEmitters = false;
    bool keepLasers = false;
    std::vector<int> attackFrames;
};

class BossTest : public FoeWorld {
protected:
    ScriptedBoss* MakeBoss(float x, float y, bool kindB = false) {
        return new (TakeEnemySlot<ScriptedBoss>()) ScriptedBoss(x, y, kindB);
    }
};

TEST_F(BossTest, WaitsUntilActive) {
    ScriptedBoss* boss = MakeBoss(400, 300);
    EXPECT_EQ(boss->isBoss, 1);
    EXPECT_FLOAT_EQ(boss->radius, 0);
    EXPECT_EQ(boss->kind, 32);
    EXPECT_EQ(boss->approachDistance, 130);
    for (int i = 0; i < 10; ++i) boss->Move();
    EXPECT_EQ(boss->frameCount, 0);
    EXPECT_EQ(boss->onScreen, 0);
    EXPECT_TRUE(boss->attackFrames.empty());
    boss->active = 1;
    for (int i = 0; i < 3; ++i) boss->Move();
    EXPECT_EQ(boss->attackFrames, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(boss->onScreen, 1);
}

TEST_F(BossTest, RestsBetweenPhasesAndClearsTheFieldAtTheNext) {
    RankGauge = 0;
    ScriptedBoss* boss = MakeBoss(400, 300);
    boss->active = 1;
    for (int i = 0; i < 5; ++i) boss->Move();
    PhaseTransitionTimer = 100;
    for (int i = 0; i < 5; ++i) boss->Move();
    EXPECT_EQ(boss->frame, 5);
    EXPECT_EQ(boss->frameCount, 10);
    EXPECT_EQ(boss->attackFrames.size(), 5u);

    double factor = 1;
    for (int i = 0; i < 3; ++i) CreateBulletScaled(0, 1, 1, &factor, 0, 100, 100, 0, 0, 1, 0);
    PlaceDot(LazerPool, 0, 0, 1);
    PlaceDot(EffectPool, 0, 0, 1);
    RankGauge = 1200;
    PhaseTransitionTimer = 0;
    BossPhase = 1;
    boss->Move();
    EXPECT_EQ(boss->attackFrames.back(), 0);  // the phase clock starts again
    EXPECT_EQ(boss->frame, 1);
    EXPECT_DOUBLE_EQ(boss->speedFactor, 1.125);
    EXPECT_EQ(boss->lastPhase, 1);
    ASSERT_EQ(BulletPool->Count(), 3);
    ForEachTask<Bullet>(BulletPool, [](Bullet* b) {
        EXPECT_EQ(b->vanish, 20);
        EXPECT_EQ(b->colour, 4);
    });
    EXPECT_EQ(LazerPool->Count(), 0);
    EXPECT_EQ(EffectPool->Count(), 0);

    // A boss that keeps its lasers.
    boss->keepLasers = true;
    PlaceDot(LazerPool, 0, 0, 1);
    BossPhase = 2;
    boss->Move();
    EXPECT_EQ(LazerPool->Count(), 1);
}

TEST_F(BossTest, ApproachStopsTheClockUntilInReach) {
    ScriptedBoss* boss = MakeBoss(100, 216);
    boss->active = 1;
    PlacePlayer(600, 216);  // 500 px to the right; its feet 24 px lower
    boss->Move();
    boss->approachMode = 1;
    int frames = 0;
    while (boss->approachMode && frames < 200) {
        boss->Move();
        ++frames;
    }
    // Within reach of the feet (130 + 6) after 82 steps of 4.5 px; the
    // frame after them ends the approach without a step.
    EXPECT_EQ(frames, 83);
    EXPECT_FLOAT_EQ(boss->x, 469);
    EXPECT_EQ(boss->frame, 1);
    EXPECT_EQ(boss->frameCount, 84);
    EXPECT_EQ(boss->moving, 1);
    boss->Move();
    EXPECT_EQ(boss->frame, 2);
    EXPECT_EQ(boss->attackFrames, (std::vector<int>{0, 1}));

    // Asked again while within reach: over in one frame, no step.
    boss->approachMode = 1;
    boss->Move();
    EXPECT_EQ(boss->approachMode, 0);
    EXPECT_FLOAT_EQ(boss->x, 469);
}

TEST_F(BossTest, DriftKindsMeetAWall) {
    // The player down and to the right; a wall square right of both bosses.
    for (bool kindB : {false, true}) {
        ClearTaskPool(EnemyPool);
        ClearTaskPool(MapObjectPool);
        ScriptedBoss* boss = MakeBoss(100, 100, kindB);
        boss->active = 1;
        boss->drift = true;
        PlayerWorldX = 1100;
        PlayerWorldY = 1100;
        PlaceDot(MapObjectPool, 108.3f, 60, 80);
        boss->Move();
        if (kindB) {
            EXPECT_FLOAT_EQ(boss->x, 100);
            EXPECT_NEAR(boss->y, 100 + 0.5 * std::sin(Pi / 4), 1e-4);
        } else {
            EXPECT_FLOAT_EQ(boss->x, 100);
            EXPECT_FLOAT_EQ(boss->y, 100);
        }
        EXPECT_EQ(boss->moving, 1);
    }
}

TEST_F(BossTest, DrawFacesThePlayerWithItsWalkingStep) {
    ScriptedBoss* boss = MakeBoss(400, 300);
    PlayerWorldX = 400;
    PlayerWorldY = 100;  // straight above
    BossSheet[3][0] = MakeGraph(64, 64);
    BossSheet[3][1] = MakeGraph(64, 64);
    boss->imageIndex = 7;
    boss->Draw();
    EXPECT_EQ(boss->imageIndex, 7);  // inactive: the index scripts gave it stays
    boss->active = 1;
    boss->drift = true;
    for (int i = 0; i < 16; ++i) boss->Move();
    headless::ClearRecords();
    boss->Draw();
    EXPECT_EQ(boss->imageIndex, 1);
    ASSERT_EQ(headless::Draws().size(), 1u);
    EXPECT_EQ(headless::Draws()[0].handle, BossSheet[3][1]);
    boss->drift = false;
    boss->Move();
    boss->Draw();
    EXPECT_EQ(boss->imageIndex, 0);
    IbentMode = 1;
    boss->imageIndex = 40;  // a script's index past the row draws nothing
    headless::ClearRecords();
    boss->Draw();
    EXPECT_EQ(boss->imageIndex, 40);
    EXPECT_TRUE(headless::Draws().empty());
}

}  // namespace
