// Shots inside a normal-play frame of the story scene: moved once in the
// BulletPool pass and drawn over their shadow.

#include <gtest/gtest.h>

#include <cmath>

#include "game/GameGlobals.h"
#include "game/scene/Game_Body.h"
#include "game/shot/Bullet.h"
#include "game/shot/BulletFactory.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Resources.h"
#include "support/TempGameFolder.h"

namespace {

TEST(ShotPlayFrameTest, ShotMovesOnceAndIsDrawnOverItsShadow) {
    headless::UseHeadlessBackend();
    TempGameFolder folder;
    SelectedStage = 0;
    SelectedCharacter = 0;
    RankGauge = 0;
    Game_Body* body = new Game_Body();
    for (auto& row : BulletImage)
        for (int& cell : row) cell = MakeGraph(8, 8);
    const double factor = 1.0;
    const float x = static_cast<float>(CameraX + 200), y = static_cast<float>(CameraY + 100);
    CreateBulletScaled(0, 3, 5, &factor, 0, x, y, 0, 0, 2, 0);  // kind 5: radius 14
    headless::ClearRecords();
    EXPECT_EQ(body->Run(), ' ');

    ASSERT_EQ(BulletPool->Count(), 1);
    const Bullet* b = static_cast<Bullet*>(BulletPool->active->next);
    EXPECT_FLOAT_EQ(b->x, x + 2);
    int shadow = -1, sprite = -1;
    const auto& draws = headless::Draws();
    for (int i = 0; i < static_cast<int>(draws.size()); ++i) {
        const headless::DrawRecord& d = draws[i];
        if (d.call == "DrawOval" && d.x == 202 && d.y == 100 + 21) {
            shadow = i;
            EXPECT_EQ(d.x2, 14);
            EXPECT_EQ(d.y2, 8);  // 0.6 x 14, truncated
            EXPECT_EQ(d.blendMode, DX_BLENDMODE_ALPHA);
            EXPECT_EQ(d.blendParam, 50);
        }
        if (d.call == "DrawRotaGraphF" && d.handle == BulletImage[5][3]) {
            sprite = i;
            EXPECT_FLOAT_EQ(d.x, 202);
            EXPECT_FLOAT_EQ(d.y, 100);
            EXPECT_EQ(d.blendMode, DX_BLENDMODE_NOBLEND);
        }
    }
    ASSERT_GE(shadow, 0);
    ASSERT_GE(sprite, 0);
    EXPECT_LT(shadow, sprite);
    delete body;
}

}  // namespace
