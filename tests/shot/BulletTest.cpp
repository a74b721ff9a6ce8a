// The frame every enemy shot follows: motion, on-screen flag, room bounds,
// walls, the vanish countdown, and when shots made during a pass first move.

#include <cmath>
#include <new>

#include "ShotFixture.h"
#include "game/shot/BulletFactory.h"
#include "game/shot/TimedShots.h"
#include "game/stage/MapObject.h"
#include "game/task/TaskPool.h"

namespace {

Bullet* PlainShot(float x, float y, double angle, float speed, int kind = 3) {
    void* slot = TakeSlot<Bullet>(BulletPool);
    return new (slot) Bullet(0, x, y, 0, speed, 0, kind, 2, KindRadius(kind), 0, angle);
}

class BulletTest : public ShotTest {};

TEST_F(BulletTest, FliesStraightInSinglePrecision) {
    const double heading = 0.3;
    Bullet* b = PlainShot(100, 200, heading, 2.5f);
    RunFrames(3);
    float x = 100, y = 200;
    const float a = static_cast<float>(heading);
    for (int i = 0; i < 3; ++i) {
        x += std::cos(a) * 2.5f;
        y += std::sin(a) * 2.5f;
    }
    EXPECT_EQ(b->x, x);
    EXPECT_EQ(b->y, y);
    EXPECT_EQ(b->frame, 3);
    EXPECT_EQ(b->angle, heading);
}

TEST_F(BulletTest, RoomBoundsKeepTheMarginEdgesAlive) {
    struct Case {
        float x, y;
        bool survives;
    } cases[] = {
        {16, 640, true},     {1264, 640, true},     {640, 16, true},     {640, 1264, true},
        {15.9f, 640, false}, {1264.1f, 640, false}, {640, 15.9f, false}, {640, 1264.1f, false},
    };
    for (const Case& c : cases) {
        PlainShot(c.x, c.y, 0, 0);
        RunFrame();
        EXPECT_EQ(BulletPool->Count(), c.survives ? 1 : 0) << c.x << ", " << c.y;
        ClearTaskPool(BulletPool);
    }
}

TEST_F(BulletTest, OnScreenBandIsTheViewWidenedBy30Pixels) {
    CameraX = 200;
    CameraY = 300;
    struct Case {
        float sx, sy;
        bool on;
    } cases[] = {
        {-30, 100, true},  {-30.5f, 100, false}, {670, 100, true},  {670.5f, 100, false},
        {100, -30, true},  {100, -30.5f, false}, {100, 510, true},  {100, 510.5f, false},
    };
    for (const Case& c : cases) {
        Bullet* b = PlainShot(c.sx + 200, c.sy + 300, 0, 0);
        RunFrame();
        EXPECT_EQ(b->onScreen, c.on ? 1 : 0) << c.sx << ", " << c.sy;
        ClearTaskPool(BulletPool);
    }
}

TEST_F(BulletTest, VanishingShotHoldsStillForTwentyFramesThenGoes) {
    Bullet* b = PlainShot(1000, 1000, 0, 3);  // off screen
    RunFrame();
    b->vanish = 20;
    const float x = b->x;
    RunFrames(19);
    ASSERT_EQ(BulletPool->Count(), 1);
    EXPECT_EQ(b->x, x);
    EXPECT_EQ(b->frame, 1);
    EXPECT_EQ(b->vanish, 1);
    EXPECT_EQ(b->onScreen, 1);  // a vanishing shot is drawn wherever it is
    RunFrame();
    EXPECT_EQ(BulletPool->Count(), 0);
}

TEST_F(BulletTest, ShotDiesOnSolidTileOnlyInsideItsBlockingSquare) {
    // The tile at column 10, row 10 blocks x 304..336 and y 324..356.
    new (TakeSlot<MapObject>(MapObjectPool)) MapObject(320, 320, 1, 32, 10, 10);
    struct Case {
        float x, y;
        bool dies;
    } cases[] = {
        {304, 324, true},    {336, 356, true},    {320, 340, true},
        {303.9f, 340, false}, {336.1f, 340, false}, {320, 323.9f, false}, {320, 356.1f, false},
    };
    for (const Case& c : cases) {
        PlainShot(c.x, c.y, 0, 0);
        RunFrame();
        EXPECT_EQ(BulletPool->Count(), c.dies ? 0 : 1) << c.x << ", " << c.y;
        ClearTaskPool(BulletPool);
    }
}

TEST_F(BulletTest, ShotMadeByShotMovesInSamePassEmitterDropNextFrame) {
    // A Bullet001 emitter lays a Bullet003 at its frame 0, during the
    // Bullet001Pool pass, which runs after BulletPool's: the drop first moves
    // in the next frame.
    CreateBullet(0, 0, 1, 0, 400, 400, 3, 0, 0, 0, 0, 0, 0);
    RunFrame();
    Bullet003* drop = Newest<Bullet003>(BulletPool);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->frame, 0);
    RunFrame();
    EXPECT_EQ(drop->frame, 1);
}

}  // namespace
