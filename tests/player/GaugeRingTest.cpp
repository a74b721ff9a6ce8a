// The ring gauge: the sector of a full turn that a percent gives, in quarters.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/player/GaugeRing.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"

namespace {

constexpr float Pi = 3.14159265f;

// The angle of a triangle's outer corner, read back from its texture
// coordinate (sin a + 0.5, cos a + 0.5).
float CornerAngle(const VERTEX& v) { return std::atan2(v.u - 0.5f, v.v - 0.5f); }

TEST(GaugeRingTest, APercentCutsTheRingIntoQuarterTriangles) {
    struct Case {
        float percent;
        std::vector<float> ends;  // the far angle of each triangle; all start a quarter apart from 0
        float turn;               // +1 or -1: the way the quarters go
    } cases[] = {
        {100, {Pi / 2, Pi, -Pi / 2, 0}, 1},  // four whole quarters; the last ends back at 0 (2 pi)
        {-30, {-Pi / 2, -Pi / 2 - Pi / 10}, -1},  // one quarter and a fifth of the next, the other way
        {0, {0}, -1},                           // one empty triangle
        {-100, {-Pi / 2, -Pi, Pi / 2, 0}, -1},
        {60, {Pi / 2, Pi, Pi + Pi / 5}, 1},
    };
    for (const Case& c : cases) {
        const std::vector<VERTEX> v = GaugeRingTriangles(64, 32, 100, 200, c.percent, 0);
        ASSERT_EQ(v.size(), 3 * c.ends.size()) << c.percent;
        for (std::size_t t = 0; t < c.ends.size(); ++t) {
            const VERTEX &from = v[3 * t], &to = v[3 * t + 1], &centre = v[3 * t + 2];
            const float start = c.turn * static_cast<float>(t) * Pi / 2;
            EXPECT_NEAR(std::remainder(CornerAngle(from) - start, 2 * Pi), 0, 1e-4) << c.percent << " " << t;
            EXPECT_NEAR(std::remainder(CornerAngle(to) - c.ends[t], 2 * Pi), 0, 1e-4) << c.percent << " " << t;
            // The corners lie a whole image size from the centre, half a pixel up and left.
            EXPECT_NEAR(from.x, 100 + 64 * std::sin(start) - 0.5f, 1e-3);
            EXPECT_NEAR(from.y, 200 + 32 * std::cos(start) - 0.5f, 1e-3);
            EXPECT_FLOAT_EQ(centre.x, 99.5f);
            EXPECT_FLOAT_EQ(centre.y, 199.5f);
            EXPECT_FLOAT_EQ(centre.u, 0.5f);
            EXPECT_FLOAT_EQ(centre.v, 0.5f);
            EXPECT_EQ(to.a, 255);
            EXPECT_EQ(to.r, 255);
        }
    }
}

TEST(GaugeRingTest, TheStartAngleTurnsTheWholeSector) {
    const std::vector<VERTEX> v = GaugeRingTriangles(10, 10, 0, 0, 25, Pi / 2);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(std::remainder(CornerAngle(v[0]) - Pi / 2, 2 * Pi), 0, 1e-5);
    EXPECT_NEAR(std::remainder(CornerAngle(v[1]) - Pi, 2 * Pi), 0, 1e-5);
}

TEST(GaugeRingTest, AMissingImageDrawsNothing) {
    headless::UseHeadlessBackend();
    for (int image : {-1, 0, 12345}) DrawGaugeRing(image, 50, 50, -100, 0);
    EXPECT_TRUE(headless::Draws().empty());

    const int image = MakeGraph(10, 10);
    DrawGaugeRing(image, 50, 50, -100, 0);
    ASSERT_EQ(headless::Draws().size(), 4u);
    EXPECT_EQ(headless::Draws()[0].call, "DrawPolygon");
    DeleteGraph(image);
    headless::ClearRecords();
    DrawGaugeRing(image, 50, 50, -100, 0);
    EXPECT_TRUE(headless::Draws().empty()) << "a deleted image is no image";
}

}  // namespace
