#include <cmath>
#include <numbers>

#include "FoeWorld.h"
#include "support/TempGameFolder.h"
#include "game/foe/Boss.h"
#include "game/shot/TimedShots.h"

bool FoeWorld::IsRing(Bullet* b) { return dynamic_cast<Bullet011*>(b) != nullptr; }

namespace {

constexpr double Pi = std::numbers::pi;

// An enemy with no behaviour of its own, for the shared routines.
class Dummy : public Enemy {
public:
    Dummy(float x_, float y_, float radius_, int dataIndex_) : Enemy(x_, y_, 0, radius_, dataIndex_) {}
};

Dummy* MakeDummy(float x, float y, float radius = 16, int dataIndex = 0) {
    return new (TakeEnemySlot<Dummy>()) Dummy(x, y, radius, dataIndex);
}

class BossDummy : public Boss {
public:
    BossDummy(float x_, float y_) : Boss(x_, y_, 32) {}
};

using EnemyBaseTest = FoeWorld;

TEST_F(EnemyBaseTest, ConstructorDefaultsAndPoolLimit) {
    Dummy* e = MakeDummy(10, 20);
    EXPECT_EQ(e->hp, 1000);
    EXPECT_EQ(e->maxHp, 1000);
    EXPECT_DOUBLE_EQ(e->speed, 1.5);
    EXPECT_EQ(e->alive, 1);
    EXPECT_EQ(e->onScreen, 0);
    EXPECT_EQ(e->active, 0);
    for (int i = 1; i < 30; ++i) MakeDummy(0, 0);
    EXPECT_EQ(TakeEnemySlot<Dummy>(), nullptr);
    delete e;
    EXPECT_NE(TakeEnemySlot<Dummy>(), nullptr);
}

TEST_F(EnemyBaseTest, FacingSectors) {
    struct Case {
        double degrees;
        int row;
    } rows[] = {{-90, 0}, {0, 3}, {90, 6}, {180, 9}, {-180, 9}, {-138, 0}, {-139, 9}, {-48, 3}, {-49, 0},
                {42, 6},  {41, 3}, {132, 9}, {131, 6}};  // the sectors sit 3.14 degrees early
    for (const Case& c : rows) EXPECT_EQ(GetMukiRow(c.degrees * Pi / 180), c.row) << c.degrees;

    // The player around an enemy at (500, 500), 100 px away.
    struct FrameCase {
        double degrees;
        int cell;
    } frames[] = {{90, 16}, {-90, 0}, {0, 8}, {180, 24}, {-180, 24}, {45, 12}, {135, 20}, {-45, 4}, {-135, 28},
                  {-118, 0}, {-119, 28}, {-69, 0}, {-68, 4}, {21, 8}, {22, 12}, {-28, 8}, {-29, 4}};
    Dummy* e = MakeDummy(500, 500);
    for (const FrameCase& c : frames) {
        PlayerWorldX = static_cast<float>(500 + 100 * std::cos(c.degrees * Pi / 180));
        PlayerWorldY = static_cast<float>(500 + 100 * std::sin(c.degrees * Pi / 180));
        EXPECT_EQ(e->GetMukiFrameToPlayer(), c.cell) << c.degrees;
    }
}

TEST_F(EnemyBaseTest, EasedMoveSteps) {
    Dummy* e = MakeDummy(100, 100);
    e->MoveSet(200, 300, 1);
    e->MoveRun();
    EXPECT_FLOAT_EQ(e->x, 100);  // the first step stands on the start point
    EXPECT_EQ(e->moveActive, 0);

    e->MoveSet(200, 300, 2);
    e->MoveRun();
    e->MoveRun();
    EXPECT_FLOAT_EQ(e->x, 175);  // three quarters of the way
    EXPECT_FLOAT_EQ(e->y, 250);
    EXPECT_EQ(e->moveActive, 0);
    e->MoveRun();
    EXPECT_FLOAT_EQ(e->x, 175);

    for (int n : {0, -5}) {
        e->MoveSet(0, 0, n);
        EXPECT_EQ(e->moveActive, 0) << n;
        e->MoveRun();
        EXPECT_FLOAT_EQ(e->x, 175) << n;
    }
}

TEST_F(EnemyBaseTest, EasedMoveSkipsStepsIntoMapObjects) {
    Dummy* e = MakeDummy(100, 100);
    PlaceDot(MapObjectPool, 140, 92, 16);  // meets the box around step 1 of 4 toward (200, 100)
    e->MoveSet(200, 100, 4);
    e->MoveRun();
    e->MoveRun();  // 100 + 100 x 7/16 = 143.75 lies in the square
    EXPECT_FLOAT_EQ(e->x, 100);
    e->MoveRun();  // 175
    EXPECT_FLOAT_EQ(e->x, 175);
}

TEST_F(EnemyBaseTest, SlideMoveStopsEachAxisOnItsOwn) {
    Dummy* e = MakeDummy(100, 100);
    PlaceDot(MapObjectPool, 110 - 16, 80 - 16, 32);  // centre (110, 80)
    e->SlideMove(10, 10);  // (110, 100) is 20 from the centre: blocked; (100, 110) is free
    EXPECT_FLOAT_EQ(e->x, 100);
    EXPECT_FLOAT_EQ(e->y, 110);
}

TEST_F(EnemyBaseTest, PushApartSharesTheOverlap) {
    Dummy* a = MakeDummy(100, 100, 16, 1);
    Dummy* b = MakeDummy(120, 100, 16, 2);
    EXPECT_TRUE(a->PushApart(a->x, a->y));
    EXPECT_FLOAT_EQ(a->x, 94);  // 12 px of overlap, 6 each way
    EXPECT_FLOAT_EQ(b->x, 126);
    EXPECT_FALSE(a->PushApart(a->x, a->y));

    // Rows of equal index, and bosses of radius 0, never push.
    Dummy* c = MakeDummy(94, 130, 16, 1);
    EXPECT_FALSE(c->PushApart(c->x, c->y));
    BossDummy* boss1 = new (TakeEnemySlot<BossDummy>()) BossDummy(300, 300);
    new (TakeEnemySlot<BossDummy>()) BossDummy(300, 300);
    EXPECT_FALSE(boss1->PushApart(300, 300));
}

TEST_F(EnemyBaseTest, SightNearAndAhead) {
    Dummy* e = MakeDummy(500, 500);
    CameraX = 200;
    CameraY = 100;
    e->facing = 0;  // looking right
    PlacePlayer(500, 607);  // 107 px below: outside 100 + 6
    EXPECT_FALSE(e->SeesPlayerWithin(100));
    EXPECT_TRUE(e->SeesPlayerWithin(150));
    ClearTaskPool(MyShipPool);
    PlacePlayer(790, 500);  // 290 px ahead: more than 193.3 along the facing, within 306
    EXPECT_TRUE(e->SeesPlayerWithin(100));
    e->facing = Pi;
    EXPECT_FALSE(e->SeesPlayerWithin(100));

    // A decoy stands in world pixels: 130 px below is within 100 + its 32.
    ClearTaskPool(MyShipPool);
    new (TakeSlot<MyShip>(BulletPool)) MyShip(500, 630, -1, 32);
    EXPECT_TRUE(e->SeesPlayerWithin(100));
}

TEST_F(EnemyBaseTest, ShotHitsKillOnTheEleventhShot) {
    IcePool = new TaskPool(4000, PlayPoolSlotSize);
    CurrentRoomRow = 2;
    CurrentRoomColumn = 3;
    Dummy* e = MakeDummy(100, 100, 16, 7);
    for (int i = 0; i < 10; ++i) PlaceDot(CBulletPool, 100, 100, 4);
    EXPECT_FALSE(e->TakeShotHits());
    EXPECT_EQ(e->hp, 0);  // 0 hit points is still alive
    EXPECT_EQ(e->alive, 1);
    EXPECT_FLOAT_EQ(IcePower, 20);
    PlaceDot(CBulletPool, 100, 100, 4);
    PlaceDot(CBulletPool, 100, 100, 4);
    EXPECT_TRUE(e->TakeShotHits());
    EXPECT_EQ(e->alive, 0);
    EXPECT_EQ(Score, 800);
    EXPECT_EQ(KilledEnemies[2][3][7], 1);
    EXPECT_EQ(CBulletPool->Count(), 1);  // the shot after the killing one flies on
}

TEST_F(EnemyBaseTest, BossRefillsWithTheNextPhasesHitPoints) {
    BossDummy* boss = new (TakeEnemySlot<BossDummy>()) BossDummy(100, 100);
    boss->hp = 50;
    BossPhaseHP = 1500;
    for (int i = 0; i < 3; ++i) PlaceDot(CBulletPool, 100, 100, 4);
    EXPECT_FALSE(boss->TakeShotHits());
    EXPECT_EQ(boss->hp, 1500);
    EXPECT_EQ(boss->maxHp, 1500);
    EXPECT_EQ(BossHPOut, 1);
    EXPECT_EQ(boss->alive, 1);
    EXPECT_EQ(CBulletPool->Count(), 2);  // the shots after the beating one fly on
}

TEST_F(EnemyBaseTest, IceHitsStopAfterSixteen) {
    IcePool = new TaskPool(4000, PlayPoolSlotSize);
    Dummy* e = MakeDummy(100, 100);
    e->hp = e->maxHp = 5000;
    for (int i = 0; i < 20; ++i) PlaceDot(IcePool, 100, 100, 8);
    e->TakeIceHits();
    EXPECT_EQ(IcePool->Count(), 4);
    EXPECT_EQ(e->hp, 5000 - 3200);
    EXPECT_FLOAT_EQ(IcePower, 0);
}

// While a battle's transition runs nothing takes hits; the value the timer
// keeps after the battle no longer shields the ordinary enemies.
TEST_F(EnemyBaseTest, TransitionShieldsOnlyWhileTheBattleRuns) {
    TempGameFolder folder;
    Stage stage(0);
    IcePool = new TaskPool(4000, PlayPoolSlotSize);
    Dummy* e = MakeDummy(100, 100);
    PhaseTransitionTimer = 1;
    stage.bossBattle = 1;
    PlaceDot(CBulletPool, 100, 100, 4);
    PlaceDot(IcePool, 100, 100, 8);
    e->TakeShotHits();
    e->TakeIceHits();
    EXPECT_EQ(e->hp, 1000);
    EXPECT_EQ(CBulletPool->Count(), 1);

    stage.bossBattle = 0;  // the battle is over; the timer keeps its last value
    e->TakeShotHits();
    e->TakeIceHits();
    EXPECT_EQ(e->hp, 700);
}

}  // namespace
