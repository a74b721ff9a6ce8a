// The shots that drop or split, made through the factories and run through
// the pool pass: when they drop, what they leave, and how they end.

#include <cmath>
#include <typeinfo>
#include <vector>

#include "ShotFixture.h"
#include "game/shot/BulletFactory.h"
#include "game/shot/DroppingShots.h"
#include "game/shot/TimedShots.h"
#include "game/task/MakeRecord.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Resources.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Deg = Pi / 180;

class DroppingShotsTest : public ShotTest {
protected:
    // CreateBullet at (640, 640); at RankGauge 0 the launch speed is speed x 0.75.
    template <class T>
    T* Fire(int type, int A, int B, double turn, double speed, double accel, double angle = 0, int kind = 3,
            int colour = 5, int param = 0) {
        CreateBullet(A, B, type, param, 640, 640, kind, colour, 0, angle, turn, speed, accel);
        return Made<T>(BulletPool);
    }
    template <class T>
    T* FireScaled(int type, double turn, double speed, double angle = 0, int kind = 3, int colour = 5,
                  int param = 0) {
        double factor = 1.0;
        CreateBulletScaled(param, colour, kind, &factor, type, 640, 640, angle, turn, speed, 0);
        return Newest<T>(BulletPool);
    }
    // The dropper's frames (read before their raise) in which the pool grew,
    // once per shot made, over the given frames.
    std::vector<int> DropFrames(const Bullet* dropper, int frames) {
        std::vector<int> at;
        for (int i = 0; i < frames; ++i) {
            const int before = BulletPool->Count();
            const int n = dropper->frame;
            RunFrame();
            for (int k = before; k < BulletPool->Count(); ++k) at.push_back(n);
        }
        return at;
    }
    // The shots of the pool after the first `skip`, in list order.
    template <class T = Bullet>
    static std::vector<T*> ShotsAfter(int skip) {
        std::vector<T*> shots;
        int i = 0;
        ForEachTask<Bullet>(BulletPool, [&](Bullet* b) {
            if (i++ >= skip) shots.push_back(static_cast<T*>(b));
        });
        return shots;
    }
};

TEST_F(DroppingShotsTest, DropTimingByPeriod) {
    struct Case {
        int type, A;
        int frames;
        std::vector<int> expected;
    } cases[] = {
        {17, 20, 55, {10, 30, 50}},
        {17, 1, 4, {0, 1, 2, 3}},  // 1 div 2 = 0 and n mod 1 = 0: every frame
        {18, 20, 35, {10, 30}},
        {20, 45, 70, {22, 22, 67, 67}},  // pairs
        {21, 20, 35, {10, 10, 30, 30}},
        // A period of 0 or less drops nothing and divides by nothing.
        {17, 0, 40, {}},
        {18, 0, 40, {}},
        {20, 0, 40, {}},
        {21, 0, 40, {}},
        {17, -6, 40, {}},
        {20, -6, 40, {}},
    };
    for (const Case& c : cases) {
        CreateBullet(c.A, 100, c.type, 0, 640, 640, 3, 5, 0, 0, 0, 0, 0);
        const Bullet* dropper = Newest<Bullet>(BulletPool);
        EXPECT_EQ(DropFrames(dropper, c.frames), c.expected) << "type " << c.type << " A " << c.A;
        EXPECT_EQ(dropper->frame, c.frames);
        ClearTaskPool(BulletPool);
    }
}

TEST_F(DroppingShotsTest, Bullet017DropRestsThenFliesOnAtTheDroppersSpeed) {
    Bullet017* dropper = Fire<Bullet017>(17, 20, 0, 0, 4, 0, 0.5, 3, 5);
    RunUntilFrame(dropper, 11);  // dropped at its frame 10
    ASSERT_EQ(BulletPool->Count(), 2);
    Bullet016* drop = Newest<Bullet016>(BulletPool);
    EXPECT_EQ(typeid(*drop), typeid(Bullet016));
    EXPECT_EQ(drop->kind, 3);
    EXPECT_EQ(drop->colour, 5);
    EXPECT_EQ(drop->radius, 6);
    EXPECT_EQ(drop->param, 1);
    EXPECT_EQ(drop->angle, 0.5);
    EXPECT_EQ(drop->laterSpeed, 3.0);
    EXPECT_EQ(drop->releaseFrame, 120);
    // Made during the pass, it took its first step in the same frame (at speed 0).
    EXPECT_EQ(drop->frame, 1);
    const float restX = drop->x, restY = drop->y;
    EXPECT_EQ(restX, dropper->x);  // dropped where the dropper's move of that frame left it
    RunUntilFrame(drop, 120);
    EXPECT_EQ(drop->speed, 0);
    EXPECT_EQ(drop->x, restX);
    RunUntilFrame(drop, 122);
    EXPECT_FLOAT_EQ(drop->speed, 3.0f);
    EXPECT_FLOAT_EQ(drop->x, restX + 3 * std::cos(0.5f));
    EXPECT_FLOAT_EQ(drop->y, restY + 3 * std::sin(0.5f));
}

TEST_F(DroppingShotsTest, Bullet018DropsIntoARotatingQuarterThatAdvancesWhenThePoolIsFull) {
    Bullet018* dropper = Fire<Bullet018>(18, 2, 0, 0, 0, 0);
    RunFrames(10);  // drops at 1, 3, 5, 7, 9
    const std::vector<Bullet016*> drops = ShotsAfter<Bullet016>(1);
    ASSERT_EQ(drops.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const int q = i % 4;
        EXPECT_GE(drops[i]->angle, q * 90 * Deg - 1e-9) << i;
        EXPECT_LT(drops[i]->angle, (q + 1) * 90 * Deg) << i;
        EXPECT_EQ(drops[i]->releaseFrame, 120);
    }
    EXPECT_EQ(dropper->quarter, 1);
    FillBulletPool();
    RunFrames(2);
    EXPECT_EQ(dropper->quarter, 2);
}

TEST_F(DroppingShotsTest, Bullet020DropsRestingPairsToEitherSideThatStartAtB) {
    Bullet020* bird = Fire<Bullet020>(20, 10, 40, 0, 4, 0, 0.25);
    EXPECT_EQ(bird->radius, 8);
    RunUntilFrame(bird, 6);
    const std::vector<Bullet016*> drops = ShotsAfter<Bullet016>(1);
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_DOUBLE_EQ(drops[0]->angle, 0.25 + 90 * Deg);
    EXPECT_DOUBLE_EQ(drops[1]->angle, 0.25 - 90 * Deg);
    for (const Bullet016* d : drops) {
        EXPECT_EQ(d->releaseFrame, 40);
        EXPECT_EQ(d->laterSpeed, 3.0);
        EXPECT_EQ(d->radius, 6);
    }
}

TEST_F(DroppingShotsTest, Bullet021DropsAcceleratingPairsAheadAndBehindOrToTheSides) {
    for (int side : {0, 1}) {
        Bullet021* bird = Fire<Bullet021>(21, 10, 30, 0, 4, side, 0.25, 3, 5);
        RunUntilFrame(bird, 6);
        const std::vector<Bullet022*> drops = ShotsAfter<Bullet022>(1);
        ASSERT_EQ(drops.size(), 2u) << side;
        const double first = side ? 0.25 - 20 * Deg : 0.25, second = side ? 0.25 + 20 * Deg : 0.25 + Pi;
        EXPECT_DOUBLE_EQ(drops[0]->angle, first);
        EXPECT_DOUBLE_EQ(drops[1]->angle, second);
        for (const Bullet022* d : drops) {
            EXPECT_EQ(d->colour, side ? 1 : 2);
            EXPECT_EQ(d->kind, 6);
            EXPECT_EQ(d->radius, 12);
            EXPECT_EQ(d->startFrame, 30);
            EXPECT_EQ(d->startSpeed, 0.1);
            EXPECT_FLOAT_EQ(static_cast<float>(d->speedCap), 3.0f);
            EXPECT_EQ(d->speed, 0);
        }
        ClearTaskPool(BulletPool);
    }
}

TEST_F(DroppingShotsTest, Bullet021TurnsADegreeAFrameTowardThePlayerWhileItHomes) {
    struct Case {
        double heading, towardPlayer;  // degrees
        int sign;
    } cases[] = {
        {0, 90, 1},
        {0, -90, -1},
        {0, 0.9, 0},  // 0 in whole degrees
        {90, 120, 1},
        {170, -170, 1},  // the short way across the half turn
        // Far outside a turn the single correction steers the long way round.
        {400, -170, -1},
    };
    for (const Case& c : cases) {
        PlayerWorldX = static_cast<float>(640 + 200 * std::cos(c.towardPlayer * Deg));
        PlayerWorldY = static_cast<float>(640 + 200 * std::sin(c.towardPlayer * Deg));
        // Homes 3 frames; a drop period of 1000 drops nothing yet.
        Bullet021* bird = Fire<Bullet021>(21, 1000, 0, 3, 0, 0, c.heading * Deg);
        RunFrame();
        EXPECT_NEAR(bird->angle, (c.heading + c.sign) * Deg, 1e-9) << c.heading << " to " << c.towardPlayer;
        RunFrames(4);
        EXPECT_NEAR(bird->angle, (c.heading + 3 * c.sign) * Deg, 1e-9) << c.heading << " to " << c.towardPlayer;
        ClearTaskPool(BulletPool);
    }
}

TEST_F(DroppingShotsTest, Bullet005SwaysAndDropsIntoQuartersOnlyWhenMadeWithAPositiveTurn) {
    Bullet005* dropper = FireScaled<Bullet005>(5, 0.5, 0, 0.3, 3, 5);
    dropper->bombProof = 1;
    EXPECT_EQ(dropper->dropsOn, 1);
    EXPECT_EQ(dropper->radius, 8);  // the table, kind 3
    RunFrames(91);
    const std::vector<Bullet*> drops = ShotsAfter(1);
    ASSERT_EQ(drops.size(), 4u);  // frames 0, 30, 60, 90
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(typeid(*drops[q]), typeid(Bullet));
        EXPECT_GE(drops[q]->angle, q * 90 * Deg - 1e-9) << q;
        EXPECT_LT(drops[q]->angle, (q + 1) * 90 * Deg) << q;
        EXPECT_EQ(drops[q]->kind, 10);
        EXPECT_EQ(drops[q]->colour, 1);
        EXPECT_EQ(drops[q]->radius, 2);
        EXPECT_EQ(drops[q]->speed, 2);
        EXPECT_EQ(drops[q]->bombProof, 1);
    }
    for (double turn : {0.0, -0.5}) {
        ClearTaskPool(BulletPool);
        Bullet005* quiet = FireScaled<Bullet005>(5, turn, 0);
        EXPECT_EQ(quiet->dropsOn, 0);
        RunFrames(100);
        EXPECT_EQ(BulletPool->Count(), 1) << turn;
    }

    // The sway: a radian to either side over 40 frames; the stored heading stays.
    ClearTaskPool(BulletPool);
    Bullet005* swayer = FireScaled<Bullet005>(5, 0, 2, 0.3);
    float x = swayer->x, y = swayer->y;
    for (int n = 0; n < 41; ++n) {
        RunFrame();
        const float a = static_cast<float>(0.3 + std::cos(n * Pi / 20));
        EXPECT_FLOAT_EQ(swayer->x, x + std::cos(a) * 2) << n;
        EXPECT_FLOAT_EQ(swayer->y, y + std::sin(a) * 2) << n;
        x = swayer->x;
        y = swayer->y;
    }
    EXPECT_EQ(swayer->angle, 0.3);
}

TEST_F(DroppingShotsTest, Bullet005MakerReportsBeforeItTakesASlot) {
    static std::vector<MakeRecord> records;
    records.clear();
    FillBulletPool();
    MakeRecorder = [](const MakeRecord& r) { records.push_back(r); };
    MakeBullet005(0, 100, 200, 8, 1.5, 0, 2, 0, 0, 3, 11);
    MakeRecorder = nullptr;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].maker, "Bullet005");
    EXPECT_EQ(records[0].x, 100);
    EXPECT_EQ(records[0].kind, 11);
    EXPECT_EQ(records[0].angle, 1.5);

    ClearTaskPool(BulletPool);
    MakeBullet005(0, 100, 200, 8, 1.5, 0, 2, 0, 0, 3, 11);
    Bullet005* made = Newest<Bullet005>(BulletPool);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->radius, 8);
    EXPECT_EQ(made->kind, 11);
    EXPECT_EQ(made->dropsOn, 0);
}

TEST_F(DroppingShotsTest, Bullet006StopsTurnsStopsAndSplitsIntoThreeOnOneLine) {
    for (int param : {0, 1}) {
        Bullet006* b = FireScaled<Bullet006>(6, 0, 1.5, 0.5, 3, 7, param);
        b->bombProof = 1;
        RunUntilFrame(b, 100);
        EXPECT_EQ(b->speed, 1.5f);
        RunUntilFrame(b, 101);
        EXPECT_EQ(b->speed, 0);
        RunUntilFrame(b, 246);
        EXPECT_EQ(b->kind, 1);
        EXPECT_FLOAT_EQ(b->speed, 2);
        const double heading = 0.5 + (param ? -10 : 10) * Deg;
        EXPECT_DOUBLE_EQ(b->angle, heading);
        RunUntilFrame(b, 296);
        EXPECT_EQ(b->kind, 10);
        EXPECT_EQ(b->speed, 0);
        RunUntilFrame(b, 320);
        ASSERT_EQ(BulletPool->Count(), 1);
        RunFrame();  // its frame 320
        const std::vector<Bullet*> pieces = ShotsAfter(0);
        ASSERT_EQ(pieces.size(), 3u) << "the splitter is gone, its three pieces stay";
        const float speeds[] = {2.0f, 2.8f, 3.6f};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(typeid(*pieces[i]), typeid(Bullet));
            EXPECT_DOUBLE_EQ(pieces[i]->angle, heading - 60 * Deg);
            EXPECT_FLOAT_EQ(pieces[i]->speed, speeds[i]);
            EXPECT_EQ(pieces[i]->kind, 8);
            EXPECT_EQ(pieces[i]->colour, 7);
            EXPECT_EQ(pieces[i]->radius, 5.5f);
            EXPECT_EQ(pieces[i]->bombProof, 1);
            EXPECT_EQ(pieces[i]->param, 2);
            EXPECT_EQ(pieces[i]->frame, 1);  // made in the pass, moved in it
        }
        ClearTaskPool(BulletPool);
    }
}

TEST_F(DroppingShotsTest, Bullet014RestsThenBurstsIntoEightScaledPieces) {
    Bullet014* b = Fire<Bullet014>(14, 100, 0, 0, 2, 0, 0.4, 3, 5);
    RunUntilFrame(b, 70);
    EXPECT_EQ(b->kind, 3);
    RunUntilFrame(b, 71);
    EXPECT_EQ(b->kind, 4);
    EXPECT_EQ(b->colour, 6);
    EXPECT_EQ(b->speed, 0);
    RunUntilFrame(b, 100);
    ASSERT_EQ(BulletPool->Count(), 1);
    RunFrame();
    const std::vector<Bullet*> pieces = ShotsAfter(0);
    ASSERT_EQ(pieces.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        const Bullet* p = pieces[k];
        const bool first = k < 4;
        EXPECT_DOUBLE_EQ(p->angle, 0.4 + (k % 4) * 45 * Deg - 30 * Deg) << k;
        EXPECT_EQ(p->kind, first ? 8 : 10);
        EXPECT_EQ(p->radius, first ? 5.5f : 3.0f);
        if (first) {
            EXPECT_GE(p->colour, 2);
            EXPECT_LE(p->colour, 3);
        } else {
            EXPECT_EQ(p->colour, 0);
        }
        // (2.0 to 3.1) x 0.75 at gauge 0
        EXPECT_GE(p->speed, 1.5f - 1e-6f) << k;
        EXPECT_LE(p->speed, 2.325f + 1e-6f) << k;
        EXPECT_EQ(p->bombProof, 0);
    }

    // With the pool full it still bursts and is gone.
    ClearTaskPool(BulletPool);
    Fire<Bullet014>(14, 40, 0, 0, 0, 0);
    FillBulletPool();
    RunFrames(41);
    EXPECT_FALSE(BulletPool->Full());
}

TEST_F(DroppingShotsTest, DrawsOfTheDroppersAndBirds) {
    for (auto& row : BulletImage)
        for (int& cell : row) cell = MakeGraph(4, 4);
    MagicCircleImage[0] = MakeGraph(8, 8);
    CameraX = 400;
    CameraY = 500;
    auto drawsOf = [](CMover* m) {
        headless::ClearRecords();
        m->Draw();
        return headless::Draws();
    };

    Bullet005* swayer = FireScaled<Bullet005>(5, 0, 0, 0.3, 4, 2);
    RunFrame();
    auto draws = drawsOf(swayer);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].handle, BulletImage[4][2]);
    EXPECT_NEAR(draws[0].angle, 0.3 + Pi / 2, 1e-9);  // the stored heading, not the sway
    EXPECT_EQ(draws[1].call, "DrawOval");  // the hit circle, outlined
    EXPECT_EQ(draws[1].x, 240);
    EXPECT_EQ(draws[1].y, 140);
    EXPECT_EQ(draws[1].x2, 8);
    EXPECT_EQ(draws[1].fill, 0);

    Bullet021* bird = Fire<Bullet021>(21, 1000, 0, 0, 0, 0, 0.7);
    RunFrame();
    for (int f : {1, 31}) {
        bird->frame = f;
        draws = drawsOf(bird);
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].handle, MagicCircleImage[0]);
        EXPECT_EQ(draws[0].scale, 0.5);
        EXPECT_EQ(draws[1].handle, BulletImage[17][f / 30]);
        EXPECT_NEAR(draws[1].angle, 0.7, 1e-9);  // no quarter turn
        EXPECT_EQ(draws[1].blendMode, DX_BLENDMODE_ALPHA);
        EXPECT_GE(draws[1].blendParam, 150);
        EXPECT_LE(draws[1].blendParam, 249);
    }
}

}  // namespace
