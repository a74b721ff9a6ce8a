// The effects in a running story game: clouds, charge particles, the Torime
// overlay, the makers at a full pool, and the sparks of the player and the bosses.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "EffectPlay.h"
#include "game/effect/ChargeEffect.h"
#include "game/effect/ShadeEffect.h"
#include "game/effect/Torime.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Degree = Pi / 180;

class EffectTest : public EffectPlay {
protected:
    void SetUp() override {
        EffectPlay::SetUp();
        StartIn(0, 42);
    }
};

TEST_F(EffectTest, CloudsDriftGrowTurnFlickerAndEndAfterTheirLife) {
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind == 0 ? "dark" : "white");
        const int image = StageEffectImage[kind == 0 ? 1 : 6];
        const float startX = PlayerWorldX - 200, startY = PlayerWorldY;
        CreateShadeEffect(kind, 400, 3, startX, startY, 0, 0.5);
        ASSERT_EQ(EffectPool->Count(), 1);
        double lastScale = 0;
        for (int k = 1; k <= 400; ++k) {
            Step();
            const auto draws = DrawsOf(image);
            ASSERT_EQ(draws.size(), 1u) << "frame " << k;
            const auto& d = draws[0];
            EXPECT_NEAR(d.x, startX + 0.5 * k - CameraX, 1e-3) << k;
            EXPECT_NEAR(d.y, startY - CameraY, 1e-3) << k;
            // Twelve degrees more every ten frames.
            EXPECT_NEAR(d.angle, (k % 300 / 10) * 12 * Degree, 1e-9) << k;
            // The zoom grows from 0.05 by 0.005 a frame, to full size at 190.
            if (k <= 190) EXPECT_NEAR(d.scale, 3 * (0.05 + 0.005 * k), 1e-9) << k;
            else EXPECT_EQ(d.scale, lastScale) << k;
            lastScale = d.scale;
            EXPECT_EQ(d.blendMode, DX_BLENDMODE_ALPHA);
            int low = kind == 0 ? 120 : 150, high = low + 54;
            if (kind == 1 && k >= 250) {  // the flare of the last 150 frames
                low = std::min(255, low + 400 - k);
                high = std::min(255, high + 400 - k);
            }
            EXPECT_GE(d.blendParam, low) << k;
            EXPECT_LE(d.blendParam, high) << k;
        }
        EXPECT_NEAR(lastScale, 3, 1e-9);
        Step();
        EXPECT_EQ(EffectPool->Count(), 0) << "gone in its 401st frame";
        EXPECT_TRUE(DrawsOf(image).empty());
    }
}

TEST_F(EffectTest, AChargeParticleSlowsDownAndIsNeverDrawnAtItsTarget) {
    const float sx = PlayerWorldX - 100, sy = PlayerWorldY - 50;
    CreateChargeEffect(sx, sy, sx + 100, sy, 0.5, 0.1, 1.2);
    ASSERT_EQ(MadeBy("ChargeEffect").size(), 1u);
    const MakeRecord r = MadeBy("ChargeEffect")[0];
    EXPECT_FLOAT_EQ(r.x2, sx + 100);
    EXPECT_DOUBLE_EQ(r.turn, 0.1);
    double lastStep = 1e9, lastX = sx - CameraX;
    for (int k = 1; k <= 29; ++k) {
        Step();
        const auto draws = DrawsOf(GlowImage);
        ASSERT_EQ(draws.size(), 1u) << "frame " << k;
        const auto& d = draws[0];
        // Along a straight line, 100 (1 - (1 - t/30)^2) of the way at step t.
        const double t = k - 1;
        EXPECT_NEAR(d.x, sx - CameraX + 100 * (1 - (1 - t / 30) * (1 - t / 30)), 1e-3) << k;
        EXPECT_NEAR(d.y, sy - CameraY, 1e-3);
        EXPECT_NEAR(d.angle, 0.5 + 0.1 * k, 1e-9);
        EXPECT_DOUBLE_EQ(d.scale, 1.2);
        EXPECT_GE(d.blendParam, 30);
        EXPECT_LE(d.blendParam, 89);
        if (k > 1) {
            EXPECT_LT(d.x - lastX, lastStep) << "slowing down at " << k;
            lastStep = d.x - lastX;
        }
        lastX = d.x;
    }
    EXPECT_NEAR(lastX, sx - CameraX + 99.556, 1e-3);
    Step();
    EXPECT_EQ(EffectPool->Count(), 0) << "removed in its 30th frame";
    EXPECT_TRUE(DrawsOf(GlowImage).empty());
}

TEST_F(EffectTest, TorimeShrinksToItsEndScaleAndFollowsThePlayer) {
    struct Case {
        double from, to;
    } cases[] = {{15, 6}, {6, 4}, {4, 2.8}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        ClearTaskPool(EffectPool);
        CreateTorime(c.from, c.to);
        const double step = (c.from - c.to) / 80;
        for (int k = 1; k <= 120; ++k) {
            if (k == 90) player->x += 12;  // walks off; the overlay comes along
            Step();
            const auto draws = DrawsOf(StageEffectImage[7]);
            ASSERT_EQ(draws.size(), 1u) << k;
            const auto& d = draws[0];
            if (k < 80) EXPECT_NEAR(d.scale, c.from - step * k, 1e-9) << k;
            else EXPECT_EQ(d.scale, c.to) << "stops at its end scale, frame " << k;
            EXPECT_NEAR(d.x, PlayerWorldX - CameraX, 1e-3) << k;
            EXPECT_NEAR(d.y, PlayerWorldY - CameraY, 1e-3) << k;
            EXPECT_EQ(d.blendMode, DX_BLENDMODE_NOBLEND);
        }
        EXPECT_EQ(EffectPool->Count(), 1) << "it never ends by itself";
    }
}

TEST_F(EffectTest, MakersReportFirstAndAFullPoolOrAnUnknownKindTakesNoSlot) {
    // An unknown cloud kind is reported but costs no slot.
    for (int kind : {2, -1}) {
        CreateShadeEffect(kind, 100, 1, 0, 0, 0, 0);
        EXPECT_EQ(EffectPool->FreeCount(), 80);
    }
    EXPECT_EQ(MadeBy("CreateShadeEffect").size(), 2u);

    while (!EffectPool->Full()) CreateChargeEffect(0, 0, 500, 500, 0, 0, 1);
    Made().clear();
    CreateChargeEffect(0, 0, 10, 10, 0, 0, 1);
    CreateShadeEffect(0, 400, 2, 0, 0, 0, 0);
    CreateShadeEffect(1, 400, 6, 0, 0, 0, 0);
    CreateTorime(15, 6);
    EXPECT_EQ(EffectPool->Count(), 80);
    ASSERT_EQ(Made().size(), 4u);
    EXPECT_STREQ(Made()[1].maker, "DarkEffect");
    EXPECT_EQ(Made()[2].type, 1);
    EXPECT_EQ(Made()[2].param, 400);
    EXPECT_DOUBLE_EQ(Made()[2].scale, 6);
    EXPECT_STREQ(Made()[3].maker, "Torime");
    Step();  // everything moves and draws as usual with a full pool
}

// Where each spark of a batch starts and where it goes, around a centre, and
// the small offset its image angle carries past a whole number of radians.
void ExpectQuarters(const std::vector<MakeRecord>& batch, float cx, float cy, bool gathering, double angleOffset) {
    ASSERT_EQ(batch.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const MakeRecord& r = batch[i];
        const float ox = gathering ? r.x : r.x2, oy = gathering ? r.y : r.y2;
        const float ex = gathering ? r.x2 : r.x, ey = gathering ? r.y2 : r.y;
        EXPECT_FLOAT_EQ(ex, cx);
        EXPECT_FLOAT_EQ(ey, cy);
        // One spark in each quarter, 100 to 150 pixels out on each axis.
        const double a = std::atan2(oy - cy, ox - cx);
        const double turned = std::fmod(a - i * Pi / 2 + 4 * Pi, 2 * Pi);
        EXPECT_LT(turned, 90 * Degree + 1e-3) << "spark " << i;
        EXPECT_LE(std::hypot(ox - cx, oy - cy), 150 * std::sqrt(2.0));
        EXPECT_GE(std::hypot(ox - cx, oy - cy), 99.9);
        EXPECT_GE(r.scale, 0.5 - 1e-9);
        EXPECT_LE(r.scale, 1.9 + 1e-9);
        EXPECT_GE(r.turn, 0);
        EXPECT_LE(r.turn, 9 * Degree + 1e-9);
        EXPECT_NEAR(r.angle - std::floor(r.angle), angleOffset, 1e-9) << "spark " << i;
    }
}

TEST_F(EffectTest, SparksGatherOrBurstInFourQuartersAndKeepTheRandomStream) {
    GatherSparks(500, 600);
    ExpectQuarters(MadeBy("ChargeEffect"), 500, 600, true, Degree);
    Made().clear();
    BurstSparks(500, 600);
    ExpectQuarters(MadeBy("ChargeEffect"), 500, 600, false, Degree);
    EXPECT_EQ(EffectPool->Count(), 8);

    // At a full pool the gathering draws only each spark's angle, the burst
    // every value; neither reports a spark it cannot make, bar the burst.
    while (!EffectPool->Full()) CreateChargeEffect(0, 0, 500, 500, 0, 0, 1);
    struct Case {
        void (*sparks)(float, float);
        int draws;
    } cases[] = {{GatherSparks, 4}, {BurstSparks, 24}};
    for (const Case& c : cases) {
        srand(11);
        c.sparks(500, 600);
        const int next = rand();
        srand(11);
        for (int i = 0; i < c.draws; ++i) rand();
        EXPECT_EQ(next, rand()) << c.draws;
    }
}

TEST_F(EffectTest, TheDeathBurstComesOncePerTenFramesOfTheWait) {
    player->hp = 0;
    player->lives = 0;
    player->deathWait = PlayerDeathWait;
    std::vector<int> burstFrames;
    char letter = ' ';
    for (int k = 0; k < 200 && letter == ' '; ++k) {
        Made().clear();
        const float wx = PlayerWorldX, wy = PlayerWorldY;
        letter = Step();
        if (Made().empty()) continue;
        burstFrames.push_back(k);
        ExpectQuarters(Made(), wx, wy, false, 0.0175);
    }
    EXPECT_EQ(letter, 'E');
    ASSERT_EQ(burstFrames.size(), 15u);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(burstFrames[i], 10 * i);
}

TEST_F(EffectTest, AStandingDeathWaitBurstsOnceHoweverOftenItIsDrawn) {
    // The wait stands still while the player is in the air or an event runs,
    // and the draw goes on.
    player->deathWait = 30;
    for (int i = 0; i < 5; ++i) player->Draw();
    EXPECT_EQ(MadeBy("ChargeEffect").size(), 4u);
    player->deathWait = 29;
    player->Draw();
    player->deathWait = 20;
    player->Draw();
    player->Draw();
    EXPECT_EQ(MadeBy("ChargeEffect").size(), 8u);
}

}  // namespace
