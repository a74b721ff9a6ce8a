#include <gtest/gtest.h>

#include <set>

#include "MediaFixtures.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"

namespace {

class ImageHandles : public ::testing::Test {
protected:
    void SetUp() override { headless::UseHeadlessBackend(); }
};

int Load(const Bytes& png) { return CreateGraphFromMem(png.data(), int(png.size())); }

TEST_F(ImageHandles, PngSizesComeFromTheImage) {
    int h = Load(MakeSolidPng(37, 21, 0xFF0000FF));
    ASSERT_GT(h, 0);
    int w = 0, ht = 0;
    EXPECT_EQ(GetGraphSize(h, &w, &ht), 0);
    EXPECT_EQ(w, 37);
    EXPECT_EQ(ht, 21);
}

TEST_F(ImageHandles, SheetCellsAreCutRowByRow) {
    Bytes sheet = MakeSolidPng(96, 64, 0xFFFFFFFF);
    int cells[5];
    ASSERT_EQ(CreateDivGraphFromMem(sheet.data(), int(sheet.size()), 5, 3, 2, 32, 32, cells), 0);
    std::set<int> distinct(cells, cells + 5);
    EXPECT_EQ(distinct.size(), 5u);
    for (int cell : cells) {
        int w = 0, h = 0;
        ASSERT_EQ(GetGraphSize(cell, &w, &h), 0);
        EXPECT_EQ(w, 32);
        EXPECT_EQ(h, 32);
    }
    // Deleting one cell leaves the others drawable on the shared texture.
    EXPECT_EQ(DeleteGraph(cells[0]), 0);
    EXPECT_FALSE(headless::IsImageHandle(cells[0]));
    EXPECT_TRUE(headless::IsImageHandle(cells[4]));
    headless::ClearRecords();
    EXPECT_EQ(DrawGraph(0, 0, cells[4], TRUE), 0);
    EXPECT_EQ(headless::Draws().size(), 1u);
}

TEST_F(ImageHandles, BadImagesGiveMinusOne) {
    Bytes png = MakeSolidPng(8, 8, 0xFFFFFFFF);
    Bytes truncated(png.begin(), png.begin() + png.size() / 2);
    Bytes wav = MakeWav(10);
    Bytes text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    for (const Bytes* bad : {&truncated, &wav, &text}) {
        EXPECT_EQ(Load(*bad), -1);
        int cells[4] = {7, 7, 7, 7};
        EXPECT_EQ(CreateDivGraphFromMem(bad->data(), int(bad->size()), 4, 2, 2, 4, 4, cells), -1);
        for (int cell : cells) EXPECT_EQ(cell, -1);
    }
    EXPECT_EQ(CreateGraphFromMem(nullptr, 10), -1);
    EXPECT_EQ(CreateGraphFromMem(png.data(), 0), -1);
}

TEST_F(ImageHandles, SheetLargerThanTheImageFails) {
    Bytes sheet = MakeSolidPng(64, 32, 0xFFFFFFFF);
    int cells[4] = {};
    EXPECT_EQ(CreateDivGraphFromMem(sheet.data(), int(sheet.size()), 4, 4, 1, 32, 32, cells), -1);
    for (int cell : cells) EXPECT_EQ(cell, -1);
    EXPECT_EQ(CreateDivGraphFromMem(sheet.data(), int(sheet.size()), 3, 1, 2, 32, 16, cells), -1);
}

TEST_F(ImageHandles, DeadHandlesAreSilentNoOps) {
    int h = Load(MakeSolidPng(4, 4, 0xFFFFFFFF));
    ASSERT_EQ(DeleteGraph(h), 0);
    headless::ClearRecords();
    for (int dead : {-1, 0, h, h + 1000}) {
        int w = 123;
        EXPECT_EQ(GetGraphSize(dead, &w, &w), -1);
        EXPECT_EQ(w, 123);
        EXPECT_EQ(DrawGraph(0, 0, dead, TRUE), -1);
        EXPECT_EQ(DrawRotaGraphF(0, 0, 1, 0, dead, TRUE), -1);
        EXPECT_EQ(DrawModiGraphF(0, 0, 1, 0, 1, 1, 0, 1, dead, TRUE), -1);
        VERTEX v[3] = {};
        EXPECT_EQ(DrawPolygon(v, 1, dead, TRUE), -1);
        EXPECT_EQ(DeleteGraph(dead), -1);
        EXPECT_EQ(GetDrawScreenGraph(0, 0, 640, 480, dead), -1);
    }
    EXPECT_TRUE(headless::Draws().empty());
}

TEST_F(ImageHandles, HandlesAreNeverReused) {
    std::set<int> seen;
    Bytes png = MakeSolidPng(2, 2, 0xFFFFFFFF);
    for (int i = 0; i < 50; ++i) {
        int h = Load(png);
        ASSERT_GT(h, 0);
        EXPECT_TRUE(seen.insert(h).second);
        DeleteGraph(h);
    }
    // Not even across a reset of the headless backend.
    int before = *seen.rbegin();
    headless::UseHeadlessBackend();
    EXPECT_GT(Load(png), before);
}

TEST_F(ImageHandles, CapturesAreScreenSizedImages) {
    int capture = MakeGraph(640, 480, FALSE);
    ASSERT_GT(capture, 0);
    EXPECT_EQ(GetDrawScreenGraph(0, 0, 640, 480, capture, TRUE), 0);
    int w = 0, h = 0;
    GetGraphSize(capture, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    // Only captures take a copy of the screen; a rectangle off the screen is refused.
    int png = Load(MakeSolidPng(8, 8, 0xFFFFFFFF));
    EXPECT_EQ(GetDrawScreenGraph(0, 0, 8, 8, png), -1);
    EXPECT_EQ(GetDrawScreenGraph(0, 0, 641, 480, capture), -1);
    // A second DxLib_Init after a display switch keeps it.
    ChangeWindowMode(TRUE);
    EXPECT_EQ(DxLib_Init(), 0);
    EXPECT_TRUE(headless::IsImageHandle(capture));
}

}  // namespace
