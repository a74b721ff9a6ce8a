// The flower, the orbs and the two emitters, made through the factory or
// the dying enemy's maker and run through the pool passes: when they fire,
// what they fire, and when they end.

#include <cmath>
#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "ShotFixture.h"
#include "game/shot/BulletFactory.h"
#include "game/shot/Emitters.h"
#include "game/shot/TimedShots.h"
#include "game/task/MakeRecord.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Resources.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Deg = Pi / 180;

class EmittersTest : public ShotTest {
protected:
    template <class T>
    T* Fire(int type, int A, int B, double turn, double speed, double accel, double angle = 0, int kind = 3,
            int colour = 5, int param = 0, float x = 640, float y = 640) {
        CreateBullet(A, B, type, param, x, y, kind, colour, 0, angle, turn, speed, accel);
        TaskPool* pool = type == 31 ? Bullet001Pool : BulletPool;
        return Made<T>(pool);
    }
    // The shots of class T made in this frame: moved once when their maker
    // runs in BulletPool's pass, not yet when it runs in Bullet001Pool's.
    template <class T>
    static std::vector<T*> MadeThisFrame(int movesSoFar) {
        std::vector<T*> made;
        ForEachTask<Bullet>(BulletPool, [&](Bullet* b) {
            if (typeid(*b) == typeid(T) && b->frame == movesSoFar) made.push_back(static_cast<T*>(b));
        });
        return made;
    }
    // Per frame of the maker (read before its raise): how many T it made.
    template <class T>
    std::vector<std::pair<int, int>> Volleys(const CMover* maker, int frames, int movesSoFar) {
        std::vector<std::pair<int, int>> volleys;
        for (int i = 0; i < frames; ++i) {
            const int n = maker->frame;
            RunFrame();
            const int made = static_cast<int>(MadeThisFrame<T>(movesSoFar).size());
            if (made) volleys.push_back({n, made});
        }
        return volleys;
    }
};

TEST_F(EmittersTest, Bullet015SlidesIntoPlaceThenSetsOffAtFrame40) {
    Bullet015* flower = Fire<Bullet015>(15, 5, 0, 0, 4, 0, 0.5);
    for (int n = 0; n < 40; ++n) {
        RunFrame();
        EXPECT_DOUBLE_EQ(flower->climbOffset, 100 - 2.5 * (n + 1)) << n;
        EXPECT_EQ(flower->x, 640);
        EXPECT_EQ(flower->y, 640);
    }
    EXPECT_EQ(flower->radius, 8);  // the table's, for kind 3
    RunFrame();
    EXPECT_EQ(flower->radius, 9);
    EXPECT_FLOAT_EQ(flower->speed, 3.5f * 0.75f);
    EXPECT_EQ(flower->climbOffset, 200);
    // It stands until frame 140.
    RunUntilFrame(flower, 140);
    EXPECT_EQ(flower->x, 640);
    RunFrame();
    EXPECT_NE(flower->x, 640);
}

TEST_F(EmittersTest, Bullet015OpensItsPetalRingsOneSpacingApart) {
    struct Case {
        int A;
        std::vector<int> opens;
    } cases[] = {
        {4, {64, 89, 114}},
        {5, {59, 79, 99, 119}},
        {1, {}},
        {0, {}},  // no second ring, and no spacing computed from 100 / 0
        {-2, {}},
    };
    PlayerWorldX = 100;  // far off: it homes without stopping
    for (const Case& c : cases) {
        Bullet015* flower = Fire<Bullet015>(15, c.A, 0, 0, 0, 0);
        std::vector<int> opens;
        for (int n = 0; n < 200; ++n) {
            const int rings = flower->rings;
            RunFrame();
            if (flower->rings != rings) {
                opens.push_back(n);
                EXPECT_EQ(flower->radius, 9.0f * flower->rings);
            }
        }
        EXPECT_EQ(opens, c.opens) << "A " << c.A;
        ClearTaskPool(BulletPool);
    }
    // More rings than 100 frames hold: one a frame, from frame 41.
    Bullet015* crowded = Fire<Bullet015>(15, 150, 0, 0, 0, 0);
    RunUntilFrame(crowded, 42);
    EXPECT_EQ(crowded->rings, 2);
    RunUntilFrame(crowded, 200);
    EXPECT_EQ(crowded->rings, 150);
}

TEST_F(EmittersTest, Bullet015HomesForAtMost200FramesAndStopsForGoodWithin96Pixels) {
    // The player kept 97 pixels ahead: homing all 200 frames, 140 to 339.
    Bullet015* flower = Fire<Bullet015>(15, 1, 0, 0, 0, 0, 0, 3, 5, 0, 300, 640);
    for (int n = 0; n < 340; ++n) {
        PlayerWorldX = flower->x + 97;
        PlayerWorldY = flower->y;
        RunFrame();
        if (n >= 140) {
            EXPECT_EQ(flower->climbOffset, 200 - (n - 139)) << n;
            EXPECT_NEAR(flower->angle, std::cos(n * Deg) * 2 * Deg, 1e-6) << n;  // the sway, side 0
        }
    }
    EXPECT_EQ(flower->climbOffset, 0);
    const double heading = flower->angle;
    PlayerWorldY = 200;
    float x = flower->x;
    RunFrames(5);
    EXPECT_EQ(flower->angle, heading);
    EXPECT_NEAR(flower->x, x + 5 * 3.5f * 0.75f * std::cos(heading), 1e-3);
    ClearTaskPool(BulletPool);

    // Within 96 pixels at its first homing frame: one aim, then straight on.
    flower = Fire<Bullet015>(15, 1, 1, 0, 0, 0, 0, 3, 5, 0, 300, 640);
    PlayerWorldX = 350;
    PlayerWorldY = 700;
    RunUntilFrame(flower, 141);
    EXPECT_EQ(flower->climbOffset, 0);
    const double aimed = std::atan2(60.0, 50.0) - std::cos(140 * Deg) * 2 * Deg;  // side 1 subtracts
    EXPECT_NEAR(flower->angle, aimed, 1e-6);
    PlayerWorldX = 1000;
    RunFrames(3);
    EXPECT_NEAR(flower->angle, aimed, 1e-6);
}

TEST_F(EmittersTest, Bullet015CountsItsFramesThroughTheVanish) {
    Bullet015* flower = Fire<Bullet015>(15, 5, 0, 0, 0, 0);
    RunFrames(10);
    flower->vanish = 5;
    RunFrames(4);
    EXPECT_EQ(flower->frame, 14);
    EXPECT_EQ(flower->climbOffset, 75);  // no climbing meanwhile
    RunFrame();
    EXPECT_EQ(BulletPool->Count(), 0);
}

TEST_F(EmittersTest, Bullet032FliesSixtyFramesLaysRingsEvery80AndShrinksAwayAt266) {
    Bullet032* orb = Fire<Bullet032>(32, 6, 0, 0, 2, 0, 0.2);
    RunFrame();
    const std::vector<Bullet016*> ring = MadeThisFrame<Bullet016>(1);
    ASSERT_EQ(ring.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(ring[i]->angle, 0.2 + i * 60 * Deg, 1e-12) << i;
        EXPECT_EQ(ring[i]->kind, 1);
        EXPECT_EQ(ring[i]->colour, 4);
        EXPECT_EQ(ring[i]->radius, 0);  // as the makers of these rings have it
        EXPECT_EQ(ring[i]->param, 1);
    }
    // A piece slows from 2 to 0 over 50 frames, rests, and leaves at 2.5 at its frame 90.
    Bullet016* piece = ring[0];
    RunUntilFrame(piece, 25);
    EXPECT_NEAR(piece->speed, 2 - 25 * 0.04, 1e-5);
    RunUntilFrame(piece, 50);
    EXPECT_NEAR(piece->speed, 0, 1e-5);
    RunUntilFrame(piece, 91);
    EXPECT_FLOAT_EQ(piece->speed, 2.5f);

    ClearTaskPool(BulletPool);
    orb = Fire<Bullet032>(32, 6, 0, 0, 2, 0, 0.2);
    const std::vector<std::pair<int, int>> expected = {{0, 6}, {80, 6}, {160, 6}, {240, 6}};
    EXPECT_EQ(Volleys<Bullet016>(orb, 60, 1), (std::vector<std::pair<int, int>>{{0, 6}}));
    const float stopX = orb->x, stopY = orb->y;
    EXPECT_NEAR(stopX, 640 + 60 * 1.5f * std::cos(0.2f), 1e-3);
    EXPECT_EQ(Volleys<Bullet016>(orb, 206, 1), (std::vector<std::pair<int, int>>{{80, 6}, {160, 6}, {240, 6}}));
    EXPECT_EQ(orb->x, stopX);
    EXPECT_EQ(orb->y, stopY);
    EXPECT_EQ(orb->frame, 266);
    const int before = BulletPool->Count();
    RunFrame();  // its frame 266
    EXPECT_EQ(BulletPool->Count(), before - 1);

    // No shots per ring: nothing, and nothing divided by 0.
    ClearTaskPool(BulletPool);
    Fire<Bullet032>(32, 0, 0, 0, 0, 0);
    RunFrames(100);
    EXPECT_EQ(BulletPool->Count(), 1);
}

TEST_F(EmittersTest, Bullet036SpraysNearThePlayerEvery20Frames) {
    PlayerWorldX = 640;
    PlayerWorldY = 240;  // 400 pixels above the orb
    Fire<Bullet036>(36, 3, 0, 0, 0, 0);
    std::vector<int> sprays;
    for (int n = 0; n < 270; ++n) {
        RunFrame();
        const std::vector<Bullet016*> spray = MadeThisFrame<Bullet016>(1);
        if (spray.empty()) continue;
        sprays.push_back(n);
        ASSERT_EQ(spray.size(), 3u) << n;
        const double toPlayer = std::atan2(240.0 - 640, 0.0);
        for (Bullet016* s : spray) {
            EXPECT_EQ(s->angle, spray[0]->angle);
            EXPECT_NEAR(s->angle, toPlayer, std::atan(50 * std::sqrt(2.0) / 400) + 1e-9);
            EXPECT_EQ(s->kind, 1);
            EXPECT_EQ(s->colour, 0);
            EXPECT_EQ(s->radius, 0);
            EXPECT_EQ(s->param, 0);
            // Leaves at 2 from a point within 30 pixels, and flies at 3 from its second frame.
            EXPECT_FLOAT_EQ(s->speed, 3.0f);
            EXPECT_LE(std::fabs(s->x - 2 * std::cos(static_cast<float>(s->angle)) - 640), 30.001f);
            EXPECT_LE(std::fabs(s->y - 2 * std::sin(static_cast<float>(s->angle)) - 640), 30.001f);
        }
    }
    std::vector<int> every20;
    for (int n = 0; n <= 260; n += 20) every20.push_back(n);
    EXPECT_EQ(sprays, every20);  // 14 sprays in its 266 frames
    int orbs = 0;
    ForEachTask<Bullet>(BulletPool, [&](Bullet* b) { orbs += typeid(*b) == typeid(Bullet036); });
    EXPECT_EQ(orbs, 0);  // shrunk away at its frame 266
}

TEST_F(EmittersTest, Bullet031LaysContractingTurningBurstsForItsFirst150Frames) {
    // Side offset 40 (the kind argument), colour 2, one shot per burst, its shots start at 1000.
    Bullet031* emitter = Fire<Bullet031>(31, 0, 0, 1, 0, 1000, 0, 40, 2, 80);
    EXPECT_EQ(emitter->param, 0);
    EXPECT_EQ(emitter->contraction, 2);
    std::vector<std::pair<int, int>> bursts;
    for (int n = 0; n < 149; ++n) {
        RunFrame();
        // Made in Bullet001Pool's pass: not yet moved.
        const std::vector<Bullet033*> burst = MadeThisFrame<Bullet033>(0);
        if (burst.empty()) continue;
        bursts.push_back({n, static_cast<int>(burst.size())});
        const int k = n / 3;
        const double d = 80 - 2 * k;  // through the centre to the other side in the end
        const float px = static_cast<float>(640 + std::cos(45 * Deg) * d);
        const float py = static_cast<float>(640 + std::sin(45 * Deg) * d);
        EXPECT_NEAR(burst[0]->x, px, 1e-3) << n;
        EXPECT_NEAR(burst[0]->y, py, 1e-3) << n;
        for (Bullet033* s : burst) {
            EXPECT_NEAR(s->angle, -90 * Deg + k * 20 * Deg, 1e-9) << n;
            EXPECT_EQ(s->kind, 9);
            EXPECT_EQ(s->colour, 2);
            EXPECT_EQ(s->radius, 4);
            EXPECT_EQ(s->startFrame, 1000);
            EXPECT_EQ(s->speedCap, 2.5);
            EXPECT_EQ(s->startSpeed, 0.1);
        }
        if (burst.size() == 3) {
            EXPECT_NEAR(burst[1]->x, px, 1e-3);
            EXPECT_NEAR(burst[1]->y, py + 40, 1e-3);
            EXPECT_NEAR(burst[2]->y, py - 40, 1e-3);
        }
    }
    ASSERT_EQ(bursts.size(), 50u);
    EXPECT_EQ(bursts.front(), (std::pair<int, int>{0, 1}));
    EXPECT_EQ(bursts[6], (std::pair<int, int>{18, 1}));
    EXPECT_EQ(bursts[7], (std::pair<int, int>{21, 3}));  // side shots from the first burst at or after 20
    EXPECT_EQ(bursts.back(), (std::pair<int, int>{147, 3}));
    EXPECT_EQ(BulletPool->Count(), 136);
    EXPECT_EQ(Bullet001Pool->Count(), 1);
    RunFrame();  // its frame 149
    EXPECT_EQ(Bullet001Pool->Count(), 0);
}

TEST_F(EmittersTest, Bullet031FiringPointBySideAndContraction) {
    struct Case {
        int param, B, burstSize;
        double fireAngle;         // degrees from the heading
        std::vector<int> distances;  // of its first three bursts
    } cases[] = {
        {80, 0, 1, 45, {80, 78, 76}},
        {80, 1, 1, -45, {80, 78, 76}},
        {30, 0, 1, 45, {30, 30, 30}},  // 30 div 39 = 0
        {100, 0, 2, 45, {100, 98, 96}},
        {80, 0, 0, 45, {}},  // no shots; the point still draws in
    };
    for (const Case& c : cases) {
        Bullet031* emitter = Fire<Bullet031>(31, 0, c.B, c.burstSize, 0, 1000, 0.3, 40, 2, c.param);
        std::vector<int> distances;
        for (int n = 0; n < 9; ++n) {
            RunFrame();
            for (Bullet033* s : MadeThisFrame<Bullet033>(0)) {
                const double d = std::hypot(s->x - 640, s->y - 640);
                EXPECT_NEAR(std::atan2(s->y - 640, s->x - 640), 0.3 + c.fireAngle * Deg, 1e-4);
                distances.push_back(static_cast<int>(std::lround(d)));
            }
        }
        std::vector<int> expected;
        for (int d : c.distances)
            for (int i = 0; i < c.burstSize; ++i) expected.push_back(d);
        EXPECT_EQ(distances, expected) << "param " << c.param << " B " << c.B;
        EXPECT_EQ(emitter->fireDistance, c.param - 3 * (c.param / 39));
        // spin turns 20 degrees per shot made
        EXPECT_NEAR(emitter->spin, 3 * c.burstSize * 20 * Deg, 1e-9);
        ClearTaskPool(BulletPool);
        ClearTaskPool(Bullet001Pool);
    }
}

TEST_F(EmittersTest, Bullet039FiresOneShotPerDifficultyStepEveryFifthFrameAndEndsAt59) {
    PlayerWorldX = 900;
    PlayerWorldY = 300;
    for (int nanido : {0, 1, 3}) {
        Nanido = nanido;
        MakeBullet039(640, 640, 0, 0, 0, 0);
        Bullet039* burst = Newest<Bullet039>(Bullet001Pool);
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->onScreen, 0);
        EXPECT_EQ(burst->radius, 0);
        std::vector<int> at;
        for (int n = 0; n < 59; ++n) {
            RunFrame();
            const std::vector<Bullet033*> made = MadeThisFrame<Bullet033>(0);
            if (!made.empty()) at.push_back(n);
            EXPECT_EQ(made.size(), static_cast<size_t>(made.empty() ? 0 : nanido));
            for (Bullet033* s : made) {
                EXPECT_LE(std::fabs(s->x - 640), 104.001f);
                EXPECT_LE(std::fabs(s->y - 640), 104.001f);
                EXPECT_GE(std::hypot(s->x - 640, s->y - 640), 5 - 1e-3);
                EXPECT_NEAR(s->angle, std::atan2(300 - s->y, 900 - s->x), 1e-9);
                EXPECT_EQ(s->kind, 9);
                EXPECT_EQ(s->colour, 0);
                EXPECT_EQ(s->radius, 4);
                EXPECT_EQ(s->speedCap, 5);
                EXPECT_EQ(s->startFrame, 10);
                EXPECT_GE(s->startSpeed, 0.5 - 1e-9);
                EXPECT_LE(s->startSpeed, 1.4 + 1e-9);
            }
        }
        EXPECT_EQ(at, nanido ? (std::vector<int>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45}) : std::vector<int>{});
        EXPECT_EQ(BulletPool->Count(), 10 * nanido);
        EXPECT_EQ(Bullet001Pool->Count(), 1);
        RunFrame();  // its frame 59
        EXPECT_EQ(Bullet001Pool->Count(), 0);
        ClearTaskPool(BulletPool);
    }
}

TEST_F(EmittersTest, Bullet039DrawsThreeNumbersPerTryAndAFourthPerShotMade) {
    // Against a reference run of rand(): two tries at its frame 0.
    Nanido = 2;
    auto randAfter = [](int draws) {
        std::srand(11);
        for (int i = 0; i < draws; ++i) std::rand();
        return std::rand();
    };
    MakeBullet039(640, 640, 0, 0, 0, 0);
    std::srand(11);
    RunFrame();
    EXPECT_EQ(BulletPool->Count(), 2);
    int next = std::rand();
    EXPECT_EQ(next, randAfter(8));
    ClearTaskPool(BulletPool);
    ClearTaskPool(Bullet001Pool);

    // With BulletPool full each try still spends its three.
    FillBulletPool();
    MakeBullet039(640, 640, 0, 0, 0, 0);
    std::srand(11);
    RunFrame();
    next = std::rand();
    EXPECT_EQ(next, randAfter(6));
}

TEST_F(EmittersTest, Bullet039MakerReportsBeforeItTakesASlot) {
    static std::vector<MakeRecord> records;
    records.clear();
    for (int i = 0; i < Bullet001Pool->capacity; ++i) MakeBullet039(640, 640, 0, 0, 0, 0);
    ASSERT_TRUE(Bullet001Pool->Full());
    MakeRecorder = [](const MakeRecord& r) { records.push_back(r); };
    MakeBullet039(320, 480, 0, 0, 0, 0);
    MakeRecorder = nullptr;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].maker, "Bullet039");
    EXPECT_EQ(records[0].type, -1);
    EXPECT_EQ(records[0].x, 320);
    EXPECT_EQ(records[0].y, 480);
}

TEST_F(EmittersTest, DrawsOfTheFlowerTheOrbsAndTheEmitters) {
    for (auto& row : BulletImage)
        for (int& cell : row) cell = MakeGraph(4, 4);
    for (int& image : StageEffectImage) image = MakeGraph(8, 8);
    CameraX = 400;
    CameraY = 500;
    auto drawsOf = [](CMover* m) {
        headless::ClearRecords();
        m->Draw();
        return headless::Draws();
    };

    // The flower slides down from 100 pixels above: at frame 20, 50 above.
    Bullet015* flower = Fire<Bullet015>(15, 5, 0, 0, 0, 0, 0.5, 3, 5);
    RunFrames(20);
    auto draws = drawsOf(flower);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].handle, BulletImage[3][5]);
    EXPECT_FLOAT_EQ(draws[0].x, 240);
    EXPECT_FLOAT_EQ(draws[0].y, 140 - 50);
    // Open, one ring: six petals on a circle of 10 pixels.
    RunFrames(25);
    draws = drawsOf(flower);
    ASSERT_EQ(draws.size(), 6u);
    for (int j = 0; j < 6; ++j) {
        const double a = j * 60 * Deg + flower->spin + 30 * Deg;
        EXPECT_EQ(draws[j].handle, BulletImage[8][1]);
        EXPECT_NEAR(draws[j].x, 240 + 10 * std::cos(a), 1e-3);
        EXPECT_NEAR(draws[j].y, 140 + 10 * std::sin(a), 1e-3);
        EXPECT_NEAR(draws[j].angle, a + 90 * Deg, 1e-9);
    }
    flower->rings = 5;
    EXPECT_EQ(drawsOf(flower).size(), 72u);

    // The orb: its core and its pulsing glow in the colour after it.
    Bullet032* orb = Fire<Bullet032>(32, 0, 0, 0, 0, 0, 0, 3, 1);
    RunFrames(3);
    draws = drawsOf(orb);
    ASSERT_EQ(draws.size(), 2u);
    const int k = 3;
    EXPECT_EQ(draws[0].handle, StageEffectImage[0]);
    EXPECT_EQ(draws[1].handle, StageEffectImage[2]);
    EXPECT_NEAR(draws[0].x, 240 + 3 * std::cos(k * Deg), 1e-3);
    EXPECT_NEAR(draws[0].y, 140 + 3 * std::cos((k + 180) * Deg), 1e-3);
    EXPECT_NEAR(draws[0].scale, orb->orbScale, 1e-6);
    EXPECT_NEAR(draws[1].scale, orb->orbScale + orb->pulse, 1e-6);
    // A colour whose glow is past the table draws the core alone.
    orb->colour = 7;
    EXPECT_EQ(drawsOf(orb).size(), 1u);

    // The emitters are invisible; the counter-burst not even while it fades.
    CreateBullet(0, 0, 31, 0, 640, 640, 40, 2, 0, 0, 1, 0, 0);
    Bullet031* emitter = Newest<Bullet031>(Bullet001Pool);
    EXPECT_TRUE(drawsOf(emitter).empty());
    emitter->vanish = 10;
    EXPECT_EQ(drawsOf(emitter).size(), 1u);
    MakeBullet039(640, 640, 0, 0, 0, 0);
    Bullet039* burst = Newest<Bullet039>(Bullet001Pool);
    burst->vanish = 10;
    EXPECT_TRUE(drawsOf(burst).empty());
}

}  // namespace
