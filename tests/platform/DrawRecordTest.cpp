#include <gtest/gtest.h>

#include <climits>

#include "MediaFixtures.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"

namespace {

class DrawRecords : public ::testing::Test {
protected:
    void SetUp() override {
        headless::UseHeadlessBackend();
        Bytes png = MakeSolidPng(16, 8, 0xFFFFFFFF);
        image = CreateGraphFromMem(png.data(), int(png.size()));
        ASSERT_GT(image, 0);
        headless::ClearRecords();
    }
    int image = -1;
};

TEST_F(DrawRecords, EachCallIsRecordedWithTheDrawStateOfItsTime) {
    SetDrawBlendMode(DX_BLENDMODE_ADD, 120);
    SetDrawBright(50, 60, 150);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawRotaGraphF(100.5f, 200.25f, 1.5, 0.75, image, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawBright(255, 255, 255);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    DrawBox(1, 2, 3, 4, GetColor(255, 0, 0), TRUE);

    const auto& draws = headless::Draws();
    ASSERT_EQ(draws.size(), 2u);
    const auto& sprite = draws[0];
    EXPECT_EQ(sprite.call, "DrawRotaGraphF");
    EXPECT_EQ(sprite.handle, image);
    EXPECT_FLOAT_EQ(sprite.x, 100.5f);
    EXPECT_FLOAT_EQ(sprite.y, 200.25f);
    EXPECT_DOUBLE_EQ(sprite.scale, 1.5);
    EXPECT_DOUBLE_EQ(sprite.angle, 0.75);
    EXPECT_EQ(sprite.blendMode, DX_BLENDMODE_ADD);
    EXPECT_EQ(sprite.blendParam, 120);
    EXPECT_EQ(sprite.brightR, 50);
    EXPECT_EQ(sprite.brightG, 60);
    EXPECT_EQ(sprite.brightB, 150);
    EXPECT_EQ(sprite.drawMode, DX_DRAWMODE_BILINEAR);
    const auto& box = draws[1];
    EXPECT_EQ(box.call, "DrawBox");
    EXPECT_EQ(box.color, 0xFF0000u);
    EXPECT_EQ(box.fill, TRUE);
    EXPECT_EQ(box.x2, 3);
    EXPECT_EQ(box.y2, 4);
    EXPECT_EQ(box.blendMode, DX_BLENDMODE_NOBLEND);
    EXPECT_EQ(box.drawMode, DX_DRAWMODE_NEAREST);
}

TEST_F(DrawRecords, StringsAreRecordedAsFormattedShiftJisBytes) {
    int font = CreateFontToHandle("HGP\xBA\xDE\xBC\xAF\xB8" "E", 20, 2, DX_FONTTYPE_ANTIALIASING_EDGE);
    ASSERT_GT(font, 0);
    // "スコア" in Shift-JIS, then a number.
    DrawFormatStringToHandle(10, 20, GetColor(255, 255, 255), font, "\x83\x58\x83\x52\x83\x41%08d", 1234);
    ASSERT_EQ(headless::Draws().size(), 1u);
    EXPECT_EQ(headless::Draws()[0].call, "DrawFormatStringToHandle");
    EXPECT_EQ(headless::Draws()[0].handle, font);
    EXPECT_EQ(headless::Draws()[0].text, "\x83\x58\x83\x52\x83\x41" "00001234");
    // Double-byte characters are as wide as the font, the others half of it.
    EXPECT_EQ(GetDrawFormatStringWidthToHandle(font, "\x83\x58%d", 42), 20 + 10 + 10);
    EXPECT_EQ(DeleteFontToHandle(font), 0);
    headless::ClearRecords();
    for (int dead : {-1, 0, font, font + 1000}) {
        EXPECT_EQ(DrawFormatStringToHandle(0, 0, 0, dead, "x"), -1);
        EXPECT_EQ(GetDrawFormatStringWidthToHandle(dead, "x"), -1);
        EXPECT_EQ(DeleteFontToHandle(dead), -1);
    }
    EXPECT_TRUE(headless::Draws().empty());
}

TEST_F(DrawRecords, MissingFaceFallsBack) {
    EXPECT_GT(CreateFontToHandle("No Such Face", 15, 2, DX_FONTTYPE_ANTIALIASING_EDGE), 0);
    EXPECT_GT(CreateFontToHandle(nullptr, 15, 2), 0);
}

TEST_F(DrawRecords, ShapesAndQuadsAreRecorded) {
    DrawOval(10, 20, 5, 3, GetColor(0, 0, 0), TRUE);
    DrawCircle(1, 2, 3, GetColor(1, 2, 3), FALSE);
    DrawTriangle(0, 0, 10, 0, 0, 10, GetColor(9, 9, 9), TRUE);
    DrawModiGraphF(20, 10, 150, 10, 150, 25, 20, 25, image, TRUE);
    VERTEX tri[3] = {{0, 0, 0, 0, 255, 255, 255, 255}, {8, 0, 1, 0, 255, 255, 255, 255},
                     {0, 8, 0, 1, 255, 255, 255, 255}};
    DrawPolygon(tri, 1, image, TRUE);
    DrawGraph(3, 4, image, TRUE);
    std::vector<std::string> calls;
    for (const auto& d : headless::Draws()) calls.push_back(d.call);
    EXPECT_EQ(calls, (std::vector<std::string>{"DrawOval", "DrawOval", "DrawTriangle", "DrawModiGraphF",
                                               "DrawPolygon", "DrawGraph"}));
    EXPECT_EQ(headless::Draws()[1].x2, 3);  // a circle is an oval of equal radii
    EXPECT_EQ(headless::Draws()[1].fill, FALSE);
    EXPECT_EQ(headless::Draws()[3].x2, 150);
    EXPECT_EQ(headless::Draws()[3].y2, 25);
}

TEST_F(DrawRecords, FlipsAreCountedAndRecordsCleared) {
    DrawGraph(0, 0, image, TRUE);
    ScreenFlip();
    ScreenFlip();
    EXPECT_EQ(headless::FlipCount(), 2);
    headless::ClearRecords();
    EXPECT_EQ(headless::FlipCount(), 0);
    EXPECT_TRUE(headless::Draws().empty());
}

TEST_F(DrawRecords, BadStateValuesAreRefused) {
    EXPECT_EQ(SetDrawBlendMode(7, 10), -1);
    EXPECT_EQ(SetDrawMode(5), -1);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 999);
    DrawGraph(0, 0, image, TRUE);
    EXPECT_EQ(headless::Draws().back().blendMode, DX_BLENDMODE_ALPHA);
    EXPECT_EQ(headless::Draws().back().blendParam, 255);
    SetDrawBlendMode(DX_BLENDMODE_ADD, -20);
    SetDrawBright(300, -5, 128);
    DrawGraph(0, 0, image, TRUE);
    EXPECT_EQ(headless::Draws().back().blendParam, 0);
    EXPECT_EQ(headless::Draws().back().brightR, 255);
    EXPECT_EQ(headless::Draws().back().brightG, 0);
    EXPECT_EQ(headless::Draws().back().brightB, 128);
}

TEST(Colors, GetColorPacksRgb) {
    EXPECT_EQ(GetColor(255, 255, 255), 0xFFFFFFu);
    EXPECT_EQ(GetColor(0, 0, 0), 0u);
    EXPECT_EQ(GetColor(255, 0, 0), 0xFF0000u);
    EXPECT_EQ(GetColor(0x12, 0x34, 0x56), 0x123456u);
    // A fade computed past its end stays at its end, not wrapped round.
    EXPECT_EQ(GetColor(256, -1, 128), 0xFF0080u);
    EXPECT_EQ(GetColor(-300, 1000, INT_MIN), 0x00FF00u);
}

}  // namespace
