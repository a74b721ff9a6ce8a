// What the shots draw: image, screen position, scale, rotation and blending,
// checked on the headless backend's records.

#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "ShotFixture.h"
#include "game/shot/BulletFactory.h"
#include "game/shot/TimedShots.h"
#include "game/task/TaskPool.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Resources.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

class ShotDrawTest : public ShotTest {
protected:
    void SetUp() override {
        ShotTest::SetUp();
        for (auto& row : BulletImage)
            for (int& cell : row) cell = MakeGraph(4, 4);
        for (int& image : StageEffectImage) image = MakeGraph(4, 4);
        CameraX = 100;
        CameraY = 50;
    }

    // Fires one shot at world (400, 300), runs one frame so that it is on
    // screen, and gives the draws of its Draw.
    template <class T>
    T* Fire(int type, int A, int B, int kind, int colour, double turn = 0, double accel = 0) {
        RankGauge = 1200;  // factor 1.125 x speed 0: it stands still
        CreateBullet(A, B, type, 0, 400, 300, kind, colour, 0, 0.25, turn, 0, accel);
        T* shot = Newest<T>(BulletPool);
        RunFrame();
        return shot;
    }
    static std::vector<headless::DrawRecord> DrawsOf(CMover* m) {
        headless::ClearRecords();
        m->Draw();
        return headless::Draws();
    }
};

void ExpectSprite(const headless::DrawRecord& d, int handle, double scale, double angle, int blendMode) {
    EXPECT_EQ(d.call, "DrawRotaGraphF");
    EXPECT_EQ(d.handle, handle);
    EXPECT_FLOAT_EQ(d.x, 300);
    EXPECT_FLOAT_EQ(d.y, 250);
    EXPECT_NEAR(d.scale, scale, 1e-9);
    EXPECT_NEAR(d.angle, angle, 1e-9);
    EXPECT_EQ(d.blendMode, blendMode);
}

TEST_F(ShotDrawTest, PlainShotDrawsItsCellTurnedAQuarterAtItsScreenPosition) {
    Bullet* b = Fire<Bullet002>(2, 0, 0, 4, 7);
    auto draws = DrawsOf(b);
    ASSERT_EQ(draws.size(), 1u);
    ExpectSprite(draws[0], BulletImage[4][7], 1.0, 0.25 + Pi / 2, DX_BLENDMODE_NOBLEND);
    b->onScreen = 0;
    EXPECT_TRUE(DrawsOf(b).empty());
}

TEST_F(ShotDrawTest, KindOrColourOutsideTheImageTableDrawsNothing) {
    const std::vector<std::pair<int, int>> outside = {{20, 0}, {-1, 0}, {3, 10}, {3, -1}};
    for (auto [kind, colour] : outside) {
        Bullet* b = Fire<Bullet002>(2, 0, 0, kind, colour);
        EXPECT_TRUE(DrawsOf(b).empty()) << kind << ", " << colour;
    }
    // The swaying and splitting shots keep their hit circle: an outline of
    // the hit radius, which no table holds.
    for (int type : {5, 6}) {
        for (auto [kind, colour] : outside) {
            SCOPED_TRACE("type " + std::to_string(type) + " kind " + std::to_string(kind) + " colour " +
                         std::to_string(colour));
            double factor = 1.0;
            CreateBulletScaled(0, colour, kind, &factor, type, 400, 300, 0.25, 0, 0, 0);
            Bullet* b = Newest<Bullet>(BulletPool);
            RunFrame();
            auto draws = DrawsOf(b);
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].call, "DrawOval");
            EXPECT_EQ(draws[0].x2, static_cast<int>(b->radius));
            EXPECT_EQ(draws[0].fill, 0);
        }
    }
    // A vanish in a colour outside the table draws nothing either.
    Bullet* b = Fire<Bullet002>(2, 0, 0, 3, 0);
    b->vanish = 5;
    b->colour = 12;
    auto draws = DrawsOf(b);
    EXPECT_TRUE(draws.empty());
}

TEST_F(ShotDrawTest, VanishDrawsAFlickeringSwellingRingOfKindOne) {
    Bullet* b = Fire<Bullet002>(2, 0, 0, 9, 3);
    Bullet* after = Fire<Bullet002>(2, 0, 0, 9, 3);
    for (short v : {19, 10, 1}) {
        b->vanish = v;
        b->onScreen = 0;  // drawn whatever the flag says
        auto draws = DrawsOf(b);
        ASSERT_EQ(draws.size(), 1u);
        ExpectSprite(draws[0], BulletImage[1][3], 0.8 + (20 - v) * 0.03, 0.25 + Pi / 2, DX_BLENDMODE_ALPHA);
        EXPECT_GE(draws[0].blendParam, 100);
        EXPECT_LE(draws[0].blendParam, 199);
        EXPECT_EQ(DrawsOf(after)[0].blendMode, DX_BLENDMODE_NOBLEND);
    }

    CreateBullet(0, 0, 1, 0, 400, 300, 5, 4, 0, 0.25, 0, 0, 0);
    Bullet001* emitter = Newest<Bullet001>(Bullet001Pool);
    EXPECT_TRUE(DrawsOf(emitter).empty());
    emitter->vanish = 10;
    auto draws = DrawsOf(emitter);
    ASSERT_EQ(draws.size(), 1u);
    ExpectSprite(draws[0], BulletImage[1][4], 0.8 + 10 * 0.02, 0.25 + Pi / 2, DX_BLENDMODE_ALPHA);
}

TEST_F(ShotDrawTest, OwnDrawsOfTheTimedShots) {
    // The swaying glow: two dark clouds turned either way by 12-degree steps.
    Bullet010* glow = Fire<Bullet010>(10, 0, 0, 3, 0);
    glow->frame = 325;  // (325 mod 300) div 10 = 2 steps
    auto draws = DrawsOf(glow);
    ASSERT_EQ(draws.size(), 2u);
    ExpectSprite(draws[0], StageEffectImage[1], 0.4, 2 * 12 * Pi / 180, DX_BLENDMODE_ALPHA);
    ExpectSprite(draws[1], StageEffectImage[1], 0.4, -2 * 12 * Pi / 180, DX_BLENDMODE_ALPHA);
    EXPECT_GE(draws[0].blendParam, 150);
    EXPECT_LE(draws[0].blendParam, 204);

    // The shot that changes its look flashes in the 10 frames around it.
    Bullet029* flasher = Fire<Bullet029>(29, 30, 7, 3, 1, 12, 0);
    for (int f : {24, 25, 34, 35}) {
        flasher->frame = f;
        draws = DrawsOf(flasher);
        ASSERT_EQ(draws.size(), 1u);
        const bool flash = f >= 25 && f < 35;
        ExpectSprite(draws[0], flash ? StageEffectImage[6] : BulletImage[3][1], flash ? 0.15 : 1.0,
                     flash ? 0 : 0.25 + Pi / 2, DX_BLENDMODE_ALPHA);
        EXPECT_GE(draws[0].blendParam, flash ? 200 : 150) << f;
        EXPECT_LE(draws[0].blendParam, flash ? 254 : 249) << f;
    }

    // Waiting shots grow into view over 30 frames, in kind 1.
    Bullet033* waiting = Fire<Bullet033>(33, 0, 10, 9, 2);
    Bullet037* speeding = Fire<Bullet037>(37, 0, 0, 9, 2);
    for (Bullet* b : std::vector<Bullet*>{waiting, speeding}) {
        b->frame = 1;
        draws = DrawsOf(b);
        ASSERT_EQ(draws.size(), 1u);
        ExpectSprite(draws[0], BulletImage[1][2], 0.034, 0.25 + Pi / 2, DX_BLENDMODE_NOBLEND);
        b->frame = 31;
        ExpectSprite(DrawsOf(b)[0], BulletImage[9][2], 1.0, 0.25 + Pi / 2, DX_BLENDMODE_NOBLEND);
    }

    // The big orb and its pulsing halo.
    Bullet038* orb = Fire<Bullet038>(38, 100, 0, 3, 5);
    draws = DrawsOf(orb);
    ASSERT_EQ(draws.size(), 2u);
    ExpectSprite(draws[0], BulletImage[17][2], 1.5, 0.25 + Pi / 2, DX_BLENDMODE_NOBLEND);
    ExpectSprite(draws[1], BulletImage[1][2], 1.75 + 0.25 * std::cos(Pi / 10), 0.25 + Pi / 2, DX_BLENDMODE_ALPHA);

    double factor = 1.0;
    CreateBulletScaled(0, 5, 4, &factor, 8, 400, 300, 0.25, 0, 0, 0);
    Bullet008* large = Newest<Bullet008>(BulletPool);
    RunFrame();
    ExpectSprite(DrawsOf(large)[0], BulletImage[4][5], 1.5, 0.25 + Pi / 2, DX_BLENDMODE_NOBLEND);
}

}  // namespace
