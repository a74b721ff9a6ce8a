// The schedules of the timed single shots, made through the factories and
// run through the pool pass: the frames at which they stop, turn, aim, wait,
// speed up or change their look.

#include <cmath>
#include <new>

#include "ShotFixture.h"
#include "game/shot/BulletFactory.h"
#include "game/shot/TimedShots.h"
#include "game/task/TaskPool.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

class TimedShotsTest : public ShotTest {
protected:
    // CreateBullet at the room's centre with the given schedule arguments;
    // at RankGauge 0 the launch speed is speed x 0.75.
    template <class T>
    T* Fire(int type, int A, int B, int G, double turn, double speed, double accel, double angle = 0, int kind = 3,
            int colour = 5, int param = 0) {
        CreateBullet(A, B, type, param, 640, 640, kind, colour, G, angle, turn, speed, accel);
        return Made<T>(BulletPool);
    }
};

TEST_F(TimedShotsTest, Bullet002TurnsForAFramesAndAcceleratesForBFrames) {
    Bullet002* b = Fire<Bullet002>(2, 10, 4, 0, 0.1, 4, 0.25);
    RunUntilFrame(b, 30);
    double heading = 0;
    for (int i = 0; i < 10; ++i) heading += 0.1f;  // the turn is kept in single precision
    EXPECT_DOUBLE_EQ(b->angle, heading);
    EXPECT_FLOAT_EQ(b->speed, 3.0f + 4 * 0.25f);
    EXPECT_EQ(b->turnFrames, 0);
    EXPECT_EQ(b->accelFrames, 0);
}

TEST_F(TimedShotsTest, Bullet003TakesHeadingSpeedAndColourAtTheirFrames) {
    Bullet003* b = Fire<Bullet003>(3, 5, 10, 20, 1.5, 0, 2, 0, 3, 5);
    RunUntilFrame(b, 4);
    EXPECT_EQ(b->angle, 0);
    RunUntilFrame(b, 5);  // frame A - 1 = 4
    EXPECT_EQ(b->angle, 1.5f);
    RunUntilFrame(b, 9);
    EXPECT_EQ(b->speed, 0);
    RunUntilFrame(b, 10);  // frame B - 1 = 9
    EXPECT_EQ(b->speed, 2.0f);
    RunUntilFrame(b, 19);
    EXPECT_EQ(b->colour, 5);
    RunUntilFrame(b, 20);  // frame G - 1 = 19: look code 0 keeps the kind and sets colour 0
    EXPECT_EQ(b->colour, 0);
    EXPECT_EQ(b->kind, 3);
}

TEST_F(TimedShotsTest, Bullet003FromTheFactoryNeverDiesByTime) {
    Bullet003* b = Fire<Bullet003>(3, 0, 0, 0, 0, 0, 0);
    RunFrames(1000);
    EXPECT_EQ(BulletPool->Count(), 1);
    EXPECT_EQ(b->frame, 1000);
}

TEST_F(TimedShotsTest, Bullet003DirectTakesLookCodeAndDiesAtItsDeathFrame) {
    Bullet003* b = new (TakeSlot<Bullet003>(BulletPool))
        Bullet003(1, 640, 640, 1, 10, 0, 200, 200, 72, 250, 0, 0, 0, 0, 0.5, 1);
    RunUntilFrame(b, 200);
    EXPECT_EQ(b->kind, 7);
    EXPECT_EQ(b->colour, 2);
    EXPECT_FLOAT_EQ(b->speed, 0.5f);
    RunFrames(49);
    EXPECT_EQ(BulletPool->Count(), 1);
    RunFrame();  // its frame 249
    EXPECT_EQ(BulletPool->Count(), 0);
}

TEST_F(TimedShotsTest, Bullet004TurnsFromGMinus1UpToAMinus2) {
    struct Case {
        int A, G, turnFrames;
        int speedFrameB;
    } cases[] = {{20, 10, 10, 5}, {20, 1, 19, 30}, {10, 10, 0, 1}, {5, 12, 0, 1}};
    for (const Case& c : cases) {
        Bullet004* b = Fire<Bullet004>(4, c.A, c.speedFrameB, c.G, 0.01, 0, 1.5);
        RunUntilFrame(b, 60);
        double heading = 0;
        for (int i = 0; i < c.turnFrames; ++i) heading += 0.01f;
        EXPECT_DOUBLE_EQ(b->angle, heading) << "A " << c.A << " G " << c.G;
        EXPECT_EQ(b->speed, 1.5f);
        ClearTaskPool(BulletPool);
    }
}

TEST_F(TimedShotsTest, Bullet008SwaysAroundItsHeadingAndLives300Frames) {
    double factor = 1.0;
    CreateBulletScaled(0, 5, 4, &factor, 8, 640, 640, 0.5, 0, 1, 0);
    Bullet008* b = Newest<Bullet008>(BulletPool);
    RunFrame();
    const float a = static_cast<float>(0.5 + Pi / 9);  // cos(0 degrees) x pi/9 at frame 0
    EXPECT_FLOAT_EQ(b->x, 640 + std::cos(a));
    EXPECT_FLOAT_EQ(b->y, 640 + std::sin(a));
    EXPECT_EQ(b->angle, 0.5);
    b->speed = 0;
    RunFrames(298);
    EXPECT_EQ(BulletPool->Count(), 1);
    RunFrame();
    EXPECT_EQ(BulletPool->Count(), 0);
}

TEST_F(TimedShotsTest, Bullet009StopsTurnsAndRelaunchesScaledAgain) {
    for (int side : {0, 1}) {
        Bullet009* b = Fire<Bullet009>(9, side, 0, 0, 0, 4, 0);
        EXPECT_FLOAT_EQ(b->speed, 3.0f);
        RunUntilFrame(b, 50);
        EXPECT_FLOAT_EQ(b->speed, 3.0f);
        RunUntilFrame(b, 51);
        EXPECT_EQ(b->speed, 0);
        RunUntilFrame(b, 121);
        EXPECT_FLOAT_EQ(b->speed, 2.25f);  // speed' 3 x the factor 0.75 of now
        RunUntilFrame(b, 300);
        const double sign = side == 0 ? 1 : -1;
        EXPECT_NEAR(b->angle, sign * 124 * Pi / 180, 1e-9) << "side " << side;
        ClearTaskPool(BulletPool);
    }
}

TEST_F(TimedShotsTest, Bullet010HasNoTimeLimit) {
    Bullet010* b = Fire<Bullet010>(10, 0, 0, 0, 0, 0, 0);
    RunFrames(1000);
    EXPECT_EQ(BulletPool->Count(), 1);
    EXPECT_EQ(b->radius, 28.5f);
}

TEST_F(TimedShotsTest, Bullet011StopsAimsAtThePlayerAndSetsOff) {
    PlayerWorldX = 900;
    PlayerWorldY = 200;
    Bullet011* b = Fire<Bullet011>(11, 0, 0, 0, 0, 0.02, 0);
    RunUntilFrame(b, 51);
    EXPECT_EQ(b->speed, 0);
    const float x = b->x, y = b->y;
    RunUntilFrame(b, 101);
    EXPECT_DOUBLE_EQ(b->angle, std::atan2(200 - y, 900 - x));
    EXPECT_EQ(b->x, x);
    RankGauge = 1200;
    RunUntilFrame(b, 141);
    EXPECT_FLOAT_EQ(b->speed, 3 * 1.125f);
}

TEST_F(TimedShotsTest, Bullet012StopsThenTurnsAndCurves) {
    Bullet012* b = Fire<Bullet012>(12, 30, 0, 0, 0.5, 1, 2);
    RunUntilFrame(b, 31);
    EXPECT_EQ(b->speed, 0);
    RunUntilFrame(b, 151);
    EXPECT_DOUBLE_EQ(b->angle, 0.5);
    EXPECT_EQ(b->speed, 2.0f);
    RunUntilFrame(b, 300);
    EXPECT_NEAR(b->angle, 0.5 + 99 * Pi / 480, 1e-9);
}

TEST_F(TimedShotsTest, Bullet012StoppingAt150TakesNeitherTurnNorSpeedButStillCurves) {
    Bullet012* b = Fire<Bullet012>(12, 150, 1, 0, 0.5, 1, 2);
    RunUntilFrame(b, 151);
    EXPECT_EQ(b->angle, 0);
    EXPECT_EQ(b->speed, 0);
    const float x = b->x;
    RunUntilFrame(b, 300);
    EXPECT_NEAR(b->angle, -99 * Pi / 480, 1e-9);  // B non-zero: the heading decreases
    EXPECT_EQ(b->x, x);
}

TEST_F(TimedShotsTest, Bullet013RestsInAnotherLookThenLeavesOnAnAbsoluteHeading) {
    Bullet013* b = Fire<Bullet013>(13, 10, 0, 0, 2.0, 1, 3, 0.7);
    RunUntilFrame(b, 11);
    EXPECT_EQ(b->speed, 0);
    EXPECT_EQ(b->kind, 4);
    EXPECT_EQ(b->colour, 6);
    RunUntilFrame(b, 310);
    EXPECT_EQ(b->speed, 0);
    RunUntilFrame(b, 311);
    EXPECT_EQ(b->angle, 2.0);
    EXPECT_EQ(b->speed, 3.0f);
}

TEST_F(TimedShotsTest, Bullet016SlowsEvenlyThenTakesItsLaterSpeed) {
    Bullet016* b = Fire<Bullet016>(16, 10, 20, 0, 0, 4, 2.5);
    EXPECT_DOUBLE_EQ(b->decelStep, 0.3);
    RunUntilFrame(b, 10);
    EXPECT_NEAR(b->speed, 0, 1e-6);
    RunUntilFrame(b, 20);
    EXPECT_NEAR(b->speed, 0, 1e-6);
    RunUntilFrame(b, 21);
    EXPECT_EQ(b->speed, 2.5f);
}

TEST_F(TimedShotsTest, Bullet016WithNoDecelFramesNeverDecelerates) {
    Bullet016* b = Fire<Bullet016>(16, 0, 5, 0, 0, 2, 1);
    EXPECT_EQ(b->decelStep, 0);  // a count of 0 divides nothing
    RunUntilFrame(b, 5);
    EXPECT_FLOAT_EQ(b->speed, 1.5f);
    RunUntilFrame(b, 6);
    EXPECT_EQ(b->speed, 1.0f);
}

TEST_F(TimedShotsTest, Bullet016DirectRestsUntilReleaseAtTheDroppersSpeed) {
    Bullet016* b = new (TakeSlot<Bullet016>(BulletPool)) Bullet016(1, 640, 640, 3, 6, 1, 120, 0, 0, 0, 1.75, 0, 2);
    RunUntilFrame(b, 120);
    EXPECT_EQ(b->x, 640);
    EXPECT_EQ(b->speed, 0);
    RunUntilFrame(b, 121);
    EXPECT_EQ(b->speed, 1.75f);
}

TEST_F(TimedShotsTest, Bullet033WaitsStartsAndGrowsToJustPastItsCap) {
    Bullet033* b = Fire<Bullet033>(33, 0, 10, 0, 0, 0.4, 2);
    EXPECT_EQ(b->speed, 0);
    RunUntilFrame(b, 10);
    EXPECT_EQ(b->x, 640);
    RunUntilFrame(b, 11);
    EXPECT_FLOAT_EQ(b->speed, 0.3f);
    RunUntilFrame(b, 200);
    EXPECT_GE(b->speed, 2.0f);
    EXPECT_LT(b->speed, 2.0f * 1.05f);
}

TEST_F(TimedShotsTest, Bullet022JustBelowItsCapOvershootsOnceThenHolds) {
    Bullet022* b =
        new (TakeSlot<Bullet022>(BulletPool)) Bullet022(1, 640, 640, 12, 0, 0, 0, 0.99, 1.0, 2, 6);
    EXPECT_EQ(b->bombProof, 0);
    EXPECT_EQ(b->accel, 1.0f);
    RunUntilFrame(b, 1);
    EXPECT_FLOAT_EQ(b->speed, 0.99f);
    RunUntilFrame(b, 2);
    EXPECT_FLOAT_EQ(b->speed, 0.99f * 1.05f);
    RunUntilFrame(b, 50);
    EXPECT_FLOAT_EQ(b->speed, 0.99f * 1.05f);
}

TEST_F(TimedShotsTest, Bullet029GrowsToItsCapAndChangesLookAtItsFrame) {
    Bullet029* b = Fire<Bullet029>(29, 30, 7, 0, 12, 1, 2);
    RunUntilFrame(b, 30);
    EXPECT_EQ(b->kind, 3);
    RunUntilFrame(b, 31);
    EXPECT_EQ(b->kind, 12);
    EXPECT_EQ(b->colour, 7);
    RunUntilFrame(b, 100);
    EXPECT_GE(b->speed, 2.0f);
    EXPECT_LT(b->speed, 2.1f);
}

TEST_F(TimedShotsTest, Bullet034GrowsFrom14FramesBeforeItsSpeedChange) {
    Bullet034* b = Fire<Bullet034>(34, 0, 10, 0, 3, 0.4, 1);
    RunUntilFrame(b, 1);
    EXPECT_FLOAT_EQ(b->speed, 0.3f * 1.05f);  // 10 - 15 < 0: it grows from frame 0
    RunUntilFrame(b, 10);
    EXPECT_EQ(b->speed, 1.0f);  // accel at frame 9
    RunUntilFrame(b, 11);
    EXPECT_FLOAT_EQ(b->speed, 1.05f);
    RunUntilFrame(b, 200);
    EXPECT_GE(b->speed, 3.0f);
    EXPECT_LT(b->speed, 3.15f);
}

TEST_F(TimedShotsTest, Bullet035PausesThirtyFramesAndTurnsInItsMovingFrames50To149) {
    Bullet035* b = Fire<Bullet035>(35, 10, 0, 0, 0, 0.4, 0, 0, 3, 5, 1);
    RunUntilFrame(b, 10);  // still moves at frame 9
    const float x = b->x;
    EXPECT_FLOAT_EQ(x, 640 + 10 * 0.3f);
    RunUntilFrame(b, 40);  // stands still in frames 10 to 39
    EXPECT_EQ(b->x, x);
    RunUntilFrame(b, 41);
    EXPECT_GT(b->x, x);
    EXPECT_EQ(b->movedFrames, 11);
    RunUntilFrame(b, 79);  // 49 moving frames: no turn yet
    EXPECT_EQ(b->angle, 0);
    RunUntilFrame(b, 300);
    EXPECT_NEAR(b->angle, 100 * Pi / 180, 1e-9);  // param 1: the heading increases
}

TEST_F(TimedShotsTest, Bullet037SpeedsUpFrom30FramesAfterA) {
    Bullet037* b = Fire<Bullet037>(37, 20, 0, 0, 0, 1, 1.5);
    RunUntilFrame(b, 50);
    EXPECT_FLOAT_EQ(b->speed, 0.75f);
    RunUntilFrame(b, 51);
    EXPECT_FLOAT_EQ(b->speed, 0.75f * 1.01f);
    RunUntilFrame(b, 300);
    EXPECT_GE(b->speed, 1.5f);
    EXPECT_LT(b->speed, 1.5f * 1.01f);
}

TEST_F(TimedShotsTest, Bullet038SlowsAimsNearThePlayerWaitsAndSpeedsUp) {
    PlayerWorldX = 700;
    PlayerWorldY = 700;
    Bullet038* b = Fire<Bullet038>(38, 40, 0, 0, 3, 2, 0, 0, 17, 2);
    RunUntilFrame(b, 40);
    EXPECT_NEAR(b->speed, 1.5 * std::pow(0.99, 40), 1e-4);
    RunUntilFrame(b, 41);
    EXPECT_EQ(b->speed, 0);
    const float x = b->x, y = b->y;
    RunUntilFrame(b, 60);  // frames A to A + 19 at speed 0
    EXPECT_EQ(b->x, x);
    EXPECT_EQ(b->y, y);
    RunUntilFrame(b, 61);
    EXPECT_FLOAT_EQ(b->speed, 0.1f * 1.1f);
    RunUntilFrame(b, 181);
    EXPECT_FLOAT_EQ(b->speed, 0.5f * 1.1f);
    RunUntilFrame(b, 300);
    const float cruising = b->speed;
    EXPECT_GE(cruising, 3.0f);
    RunUntilFrame(b, 310);
    EXPECT_EQ(b->speed, cruising);
}

TEST_F(TimedShotsTest, Bullet038AimsAtAPointNearThePlayer) {
    // The aim point lies 50 to 250 pixels from the player, on the player's
    // side within a quarter turn of the line to the shot; so the new heading
    // passes the player within 250 pixels.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        PlayerWorldX = 900;
        PlayerWorldY = 640;
        Bullet038* b = Fire<Bullet038>(38, 0, 0, 0, 3, 0, 0);
        RunFrame();
        const double dx = PlayerWorldX - b->x, dy = PlayerWorldY - b->y;
        const double across = std::fabs(-std::sin(b->angle) * dx + std::cos(b->angle) * dy);
        EXPECT_LE(across, 250) << "seed " << seed;
        EXPECT_GT(std::cos(b->angle) * dx + std::sin(b->angle) * dy, 0) << "seed " << seed;
        ClearTaskPool(BulletPool);
    }
}

TEST_F(TimedShotsTest, Bullet001EmitterLaysRestingShotsFor400Frames) {
    CreateBullet(0, 0, 1, 0, 640, 640, 3, 0, 0, 0, 0, 0, 0);
    const Bullet001* emitter = Newest<Bullet001>(Bullet001Pool);
    RunFrame();
    Bullet003* first = Newest<Bullet003>(BulletPool);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, 1);
    EXPECT_EQ(first->colour, 1);
    EXPECT_EQ(first->radius, 10);
    EXPECT_DOUBLE_EQ(first->angle, 1.0);  // cos(0) radians
    RunFrames(7);
    EXPECT_EQ(BulletPool->Count(), 1);
    RunFrame();  // emitter frame 8
    EXPECT_EQ(BulletPool->Count(), 2);
    RunUntilFrame(first, 199);
    EXPECT_EQ(first->speed, 0);
    RunUntilFrame(first, 200);
    EXPECT_FLOAT_EQ(first->speed, 0.5f);
    EXPECT_EQ(first->colour, 2);
    EXPECT_EQ(first->kind, 1);
    while (emitter->frame < 399) RunFrame();
    EXPECT_EQ(Bullet001Pool->Count(), 1);
    // 50 drops, one each 8 frames; the 19 laid by frame 144 have lived their 250 frames.
    EXPECT_EQ(BulletPool->Count(), 50 - 19);
    RunFrame();
    EXPECT_EQ(Bullet001Pool->Count(), 0);
}

}  // namespace
