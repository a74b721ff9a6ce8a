// The two fields and the three shots bound to them, run through the pool
// passes. A Dot in Bullet001Pool stands for a field where only its square or
// circle matters: every object of that pool counts as one.

#include <cmath>
#include <cstdlib>
#include <new>
#include <typeinfo>
#include <vector>

#include "ShotFixture.h"
#include "game/shot/BulletFactory.h"
#include "game/shot/Emitters.h"
#include "game/shot/Fields.h"
#include "game/stage/MapObject.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Resources.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Deg = Pi / 180;

class FieldsTest : public ShotTest {
protected:
    // At RankGauge 0 the launch speed is speed x 0.75.
    template <class T>
    T* Fire(int type, int A, int B, double turn, double speed, double accel, double angle = 0, float x = 640,
            float y = 640, int kind = 3) {
        CreateBullet(A, B, type, 0, x, y, kind, 5, 0, angle, turn, speed, accel);
        return Made<T>(type == 23 || type == 27 ? Bullet001Pool : BulletPool);
    }
    // A wall tile whose blocking box holds x 656..688, y 612..644.
    static void PlaceWall() { new (TakeSlot<MapObject>(MapObjectPool)) MapObject(672, 608, 1, 32, 21, 19); }
    static std::vector<Bullet026*> RingShotsMadeThisFrame() {
        std::vector<Bullet026*> made;
        ForEachTask<Bullet>(BulletPool, [&](Bullet* b) {
            if (b->frame == 0) made.push_back(static_cast<Bullet026*>(b));
        });
        return made;
    }
};

TEST_F(FieldsTest, Bullet023GrowsToItsHalfSizeOver60FramesAndLivesAFrames) {
    Bullet023* field = Fire<Bullet023>(23, 100, 0, 0, 0, 100);
    EXPECT_EQ(field->radius, 1);
    EXPECT_EQ(field->onScreen, 1);
    for (int k = 1; k <= 70; ++k) {
        RunFrame();
        EXPECT_NEAR(field->radius, 1 + std::min(k, 60) * 100.0 / 60, 1e-3) << k;
    }
    RunUntilFrame(field, 99);
    EXPECT_EQ(Bullet001Pool->Count(), 1);
    RunFrame();
    EXPECT_EQ(Bullet001Pool->Count(), 0);

    // A life of 0 or less ends it in its first frame instead of never; the
    // shrinking field likewise.
    struct Case {
        int type, life;
    } cases[] = {{23, 0}, {23, -5}, {23, 1}, {27, 0}, {27, -5}, {27, 1}};
    for (const Case& c : cases) {
        Fire<Bullet001>(c.type, c.life, 0, 0, 0, 100);
        RunFrame();
        EXPECT_EQ(Bullet001Pool->Count(), 0) << "type " << c.type << " life " << c.life;
        ClearTaskPool(Bullet001Pool);
    }
}

TEST_F(FieldsTest, Bullet027WaitsShrinksThrowsRingPairsAndDiesAtItsLife) {
    Bullet027* field = Fire<Bullet027>(27, 600, 6, 20, 0.5, 200, 0.5);
    EXPECT_EQ(field->radius, 300);
    std::vector<int> rings;
    for (int n = 0; n < 600; ++n) {
        RunFrame();
        if (n <= 60) {
            EXPECT_EQ(field->x, 640) << n;  // it moves only after frame 60
        }
        const std::vector<Bullet026*> made = RingShotsMadeThisFrame();
        if (!made.empty()) {
            rings.push_back(n);
            ASSERT_EQ(made.size(), 12u) << n;
            const double base = made[0]->angle;
            EXPECT_GE(base, 0);
            EXPECT_LT(base, 180 * Deg);
            for (int i = 0; i < 12; ++i) {
                const bool firstRing = i < 6;
                EXPECT_NEAR(made[i]->angle, base + (i % 6) * 60 * Deg, 1e-9);
                EXPECT_EQ(made[i]->colour, firstRing ? 1 : 0);
                EXPECT_EQ(made[i]->speed, firstRing ? 2.0f : 3.5f);
                EXPECT_EQ(made[i]->kind, 6);
                EXPECT_EQ(made[i]->radius, 0);
            }
        }
        if (n == 569) {
            EXPECT_NEAR(field->radius, 300 - 510 * 200.0 / 540, 1e-2);  // about 111
        }
        if (n == 598) {
            EXPECT_NEAR(field->radius, 300 - 510 * 200.0 / 540, 1e-2);
            EXPECT_NEAR(field->x, 640 + 538 * 0.375 * std::cos(0.5), 0.05);
            EXPECT_EQ(Bullet001Pool->Count(), 1);
        }
    }
    EXPECT_EQ(rings.size(), 27u);  // 60, 80, ..., 580
    EXPECT_EQ(rings.front(), 60);
    EXPECT_EQ(rings.back(), 580);
    EXPECT_EQ(Bullet001Pool->Count(), 0);
}

TEST_F(FieldsTest, Bullet027RingPeriodAndSizeThatMakeNoRings) {
    struct Case {
        int period, size;
        int firstRing;  // -1: none
    } cases[] = {{25, 4, 75}, {60, 4, 60}, {0, 4, -1}, {-20, 4, -1}, {20, 0, -1}, {20, -3, -1}};
    for (const Case& c : cases) {
        Fire<Bullet027>(27, 200, c.size, c.period, 0, 0);
        int first = -1;
        for (int n = 0; n < 150 && first < 0; ++n) {
            RunFrame();
            if (BulletPool->Count() > 0) first = n;
        }
        EXPECT_EQ(first, c.firstRing) << "period " << c.period << " size " << c.size;
        ClearTaskPool(BulletPool);
        ClearTaskPool(Bullet001Pool);
    }
}

TEST_F(FieldsTest, Bullet027ShrinkStopsAtZero) {
    Bullet027* field = Fire<Bullet027>(27, 200, 0, 0, 0, 1000);
    RunUntilFrame(field, 169);
    EXPECT_EQ(field->radius, 0);
    // A life of 60 has no shrinking window and divides by nothing.
    ClearTaskPool(Bullet001Pool);
    field = Fire<Bullet027>(27, 60, 0, 0, 0, 1000);
    RunUntilFrame(field, 59);
    EXPECT_EQ(field->radius, 300);
}

TEST_F(FieldsTest, Bullet024ReflectsOnceOffTheSideItLeaves) {
    struct Case {
        double heading;
        int nanido;
        int movesInside;  // moves before the one that leaves the square
        double reflected;
        int kind;
        float radius;
    } cases[] = {
        {0, 1, 16, Pi, 3, 8},                 // leaves to the right: pi - h
        {Pi / 2, 1, 16, 2 * Pi - Pi / 2, 3, 8},  // leaves downward: 2 pi - h
        {Pi, 2, 16, 0, 0, 10},                // on hard it changes its look and radius
        {-Pi / 2, 3, 16, 2 * Pi + Pi / 2, 0, 10},
    };
    for (const Case& c : cases) {
        Nanido = c.nanido;
        PlaceDot(Bullet001Pool, 640, 640, 50);
        Bullet024* shot = Fire<Bullet024>(24, 0, 0, 0, 4, 0, c.heading);
        RunFrames(c.movesInside);
        // Held by every field: it waits uncounted (3 x 16 = 48 from the centre).
        EXPECT_EQ(shot->frame, 0);
        EXPECT_EQ(shot->reflected, 0);
        RunFrame();
        EXPECT_EQ(shot->reflected, 1);
        EXPECT_EQ(shot->frame, 1);
        EXPECT_NEAR(shot->angle, c.reflected, 1e-12) << c.heading;
        EXPECT_EQ(shot->kind, c.kind);
        EXPECT_EQ(shot->radius, c.radius);
        // The extra step takes it back inside.
        EXPECT_LE(std::fabs(shot->x - 640), 50);
        EXPECT_LE(std::fabs(shot->y - 640), 50);
        // Back across the square, it has left once no field holds it.
        RunFrames(32);
        EXPECT_EQ(shot->leftField, 0);
        RunFrame();
        EXPECT_EQ(shot->leftField, 1);
        EXPECT_EQ(shot->frame, 34);
        ClearTaskPool(BulletPool);
        ClearTaskPool(Bullet001Pool);
    }
}

TEST_F(FieldsTest, Bullet024OnTheBorderIsInsideAndOutsideEveryFieldReflectsAtOnce) {
    PlaceDot(Bullet001Pool, 640, 640, 50);
    Bullet024* onBorder = Fire<Bullet024>(24, 0, 0, 0, 0, 0, 0, 690, 590);
    RunFrames(5);
    EXPECT_EQ(onBorder->reflected, 0);
    EXPECT_EQ(onBorder->frame, 0);

    // Against the first field, in list order, that does not hold it: here the
    // square below, which it is outside of vertically.
    ClearTaskPool(Bullet001Pool);
    PlaceDot(Bullet001Pool, 640, 1000, 50);
    PlaceDot(Bullet001Pool, 640, 640, 50);
    Bullet024* shot = Fire<Bullet024>(24, 0, 0, 0, 4, 0, 0.3);
    RunFrame();
    EXPECT_EQ(shot->reflected, 1);
    EXPECT_NEAR(shot->angle, 2 * Pi - 0.3, 1e-12);

    // An emitter counts as a field too: the counter-burst's radius 0 holds nothing.
    ClearTaskPool(BulletPool);
    ClearTaskPool(Bullet001Pool);
    MakeBullet039(100, 100, 0, 0, 0, 0);
    shot = Fire<Bullet024>(24, 0, 0, 0, 4, 0, 0.3);
    RunFrame();
    EXPECT_EQ(shot->reflected, 1);
}

TEST_F(FieldsTest, FieldBoundShotsWithNoFieldTakeTheCommonTests) {
    // Made with no field: the bounds end it where a plain shot would end.
    Bullet024* outward = Fire<Bullet024>(24, 0, 0, 0, 4, 0, 0, 1250);
    Bullet025* held = Fire<Bullet025>(25, 100, 0, 0, 4, 6, Pi, 28);
    RunFrames(4);
    EXPECT_EQ(outward->frame, 4);
    EXPECT_EQ(outward->reflected, 0);
    EXPECT_EQ(held->frame, 4);
    RunFrame();  // 1250 + 5 x 3 = 1265; 28 - 15 = 13
    EXPECT_EQ(BulletPool->Count(), 0);

    // And walls end them.
    PlaceWall();
    Fire<Bullet024>(24, 0, 0, 0, 4, 0, 0, 640, 640);
    RunFrames(6);
    EXPECT_EQ(BulletPool->Count(), 0);

    // A field that dies leaves its shots to the common frame.
    Bullet023* field = Fire<Bullet023>(23, 30, 0, 0, 0, 100, 0, 400, 400);
    Bullet024* waiting = Fire<Bullet024>(24, 0, 0, 0, 0, 0, 0, 400, 400);
    RunUntilFrame(field, 29);
    RunFrame();  // its last: the shot ran before it in this frame, still held
    EXPECT_EQ(Bullet001Pool->Count(), 0);
    EXPECT_EQ(waiting->frame, 0);
    RunFrames(3);
    EXPECT_EQ(waiting->frame, 3);
}

TEST_F(FieldsTest, Bullet025TurnsBackAtTheEdgesUntilItsReleaseThenFliesOffFaster) {
    std::srand(5);
    const double releaseHeading = (std::rand() % 360) * Deg;
    std::srand(5);
    PlaceDot(Bullet001Pool, 640, 640, 50);
    Bullet025* shot = Fire<Bullet025>(25, 100, 0, 0, 4, 6, 0.2);
    for (int n = 0; n < 100; ++n) {
        RunFrame();
        EXPECT_LE(std::fabs(shot->x - 640), 50.001f) << n;
        EXPECT_LE(std::fabs(shot->y - 640), 50.001f) << n;
    }
    EXPECT_EQ(shot->released, 0);
    EXPECT_EQ(shot->frame, 100);
    RunFrame();
    EXPECT_EQ(shot->released, 1);
    EXPECT_EQ(shot->kind, 1);
    EXPECT_EQ(shot->colour, 4);
    EXPECT_EQ(shot->radius, 12);
    EXPECT_DOUBLE_EQ(shot->angle, releaseHeading);
    float speed = 3;
    while (speed < 6) speed = static_cast<float>(speed * 1.05);
    RunFrames(30);
    EXPECT_FLOAT_EQ(shot->speed, speed);  // x1.05 until it passes the cap, then held
}

TEST_F(FieldsTest, Bullet026BouncesInsideItsCircleAndMeetsWallsOnlyOutsideIt) {
    PlaceWall();  // across its path, inside the circle
    Dot* circle = PlaceDot(Bullet001Pool, 640, 640, 100);
    Bullet026* shot = Fire<Bullet026>(26, 0, 0, 0, 2, 0, 0, 641, 640);
    int bounces = 0;
    for (int n = 0; n < 250; ++n) {
        const double heading = shot->angle;
        RunFrame();
        if (shot->angle != heading) ++bounces;
        EXPECT_LE(std::hypot(shot->x - 640, shot->y - 640), 100 + 1.5f) << n;
    }
    EXPECT_EQ(bounces, 2);
    EXPECT_EQ(BulletPool->Count(), 1);  // it crossed the wall three times
    // The circle gone, it is inside nothing, and the wall ahead of it ends it.
    ASSERT_EQ(std::cos(shot->angle), 1.0);
    delete circle;
    RunFrames(40);
    EXPECT_EQ(BulletPool->Count(), 0);
}

TEST_F(FieldsTest, Bullet026LeavesTheInsideStateAfter300FramesAndTakesItAgain) {
    PlaceDot(Bullet001Pool, 640, 640, 100);
    Bullet026* shot = Fire<Bullet026>(26, 0, 0, 0, 0, 0);
    RunFrame();
    EXPECT_EQ(shot->insideField, 1);
    EXPECT_EQ(shot->insideFrames, 0);
    RunFrames(300);
    EXPECT_EQ(shot->insideFrames, 300);
    RunFrame();
    EXPECT_EQ(shot->insideField, 0);
    EXPECT_EQ(shot->insideFrames, 0);
    RunFrame();
    EXPECT_EQ(shot->insideField, 1);
}

TEST_F(FieldsTest, Bullet027RingsStayInTheCircleWhileItLivesAndFlyOffAfter) {
    Bullet027* field = Fire<Bullet027>(27, 200, 4, 60, 0, 0);
    RunUntilFrame(field, 199);
    EXPECT_EQ(BulletPool->Count(), 3 * 8);  // rings at 60, 120 and 180
    ForEachTask<Bullet>(BulletPool, [](Bullet* b) {
        EXPECT_LE(std::hypot(b->x - 640, b->y - 640), 300 + 3.5f);
    });
    RunFrame();
    EXPECT_EQ(Bullet001Pool->Count(), 0);
    RunFrames(500);
    EXPECT_EQ(BulletPool->Count(), 0);  // the room's bounds end them all
}

TEST_F(FieldsTest, DrawsOfTheFieldsAndTheReleasedShot) {
    for (auto& row : BulletImage)
        for (int& cell : row) cell = MakeGraph(4, 4);
    CameraX = 400;
    CameraY = 500;
    auto drawsOf = [](CMover* m) {
        headless::ClearRecords();
        m->Draw();
        return headless::Draws();
    };
    Bullet023* square = Fire<Bullet023>(23, 100, 0, 0, 0, 40);
    square->radius = 30.5f;
    auto draws = drawsOf(square);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].call, "DrawBox");
    EXPECT_EQ(draws[0].x, 209);
    EXPECT_EQ(draws[0].y, 109);
    EXPECT_EQ(draws[0].x2, 270);
    EXPECT_EQ(draws[0].y2, 170);
    EXPECT_EQ(draws[0].blendMode, DX_BLENDMODE_ALPHA);
    EXPECT_EQ(draws[0].blendParam, 50);
    EXPECT_EQ(draws[0].fill, 1);

    Bullet027* circle = Fire<Bullet027>(27, 100, 0, 0, 0, 0);
    circle->radius = 111.7f;
    draws = drawsOf(circle);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].call, "DrawOval");
    EXPECT_EQ(draws[0].x, 240);
    EXPECT_EQ(draws[0].x2, 111);
    EXPECT_EQ(draws[0].y2, 111);
    EXPECT_EQ(draws[0].blendParam, 50);
    circle->vanish = 10;
    draws = drawsOf(circle);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].call, "DrawRotaGraphF");

    ClearTaskPool(Bullet001Pool);
    Bullet025* shot = Fire<Bullet025>(25, 1, 0, 0, 0, 0, 0, 640, 640, 4);
    RunFrame();
    EXPECT_EQ(drawsOf(shot)[0].scale, 1.0);
    RunFrame();
    draws = drawsOf(shot);
    EXPECT_EQ(draws[0].scale, 1.5);
    EXPECT_EQ(draws[0].handle, BulletImage[1][4]);
}

}  // namespace
