#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/scene/PlayPasses.h"
#include "game/stage/BossFlag.h"
#include "game/stage/MapObject.h"
#include "game/stage/Stage.h"
#include "game/task/PlayPools.h"
#include "platform/Headless.h"
#include "shell/Resources.h"
#include "support/PlayHarness.h"
#include "support/PlayWorld.h"
#include "support/TempGameFolder.h"

namespace {

MapObject* Solid(int column, int row) {
    return new (TakeSlot<MapObject>(MapObjectPool)) MapObject(32.0f * column, 32.0f * row, 1, 32, column, row);
}

MapObject001* Pushable(float x, float y) {
    return new (TakeSlot<MapObject001>(MapObject001Pool)) MapObject001(x, y);
}

class MapObjects : public PlayWorld {};

TEST_F(MapObjects, BlockingBoxOfASolidTile) {
    MapObject* o = Solid(3, 3);  // top-left corner (96, 96)
    TaskPool shots(4, 300);
    Dot* d = PlaceDot(&shots, 0, 0);
    const struct {
        float x, y;
        bool blocks;
    } cases[] = {{80, 100, true},  {112, 132, true}, {79.9f, 110, false}, {112.1f, 110, false},
                 {96, 99.9f, false}, {96, 132.1f, false}, {120, 110, false}};
    for (const auto& c : cases) {
        d->x = c.x;
        d->y = c.y;
        EXPECT_EQ(MapObject::Blocks(o, d), c.blocks) << c.x << "," << c.y;
        EXPECT_EQ(TouchesMapObject(d), c.blocks) << c.x << "," << c.y;
    }
    ClearTaskPool(&shots);
}

TEST_F(MapObjects, TouchTestLooksOnlyAtTheNeighbourTiles) {
    Solid(2, 2);  // blocks x 48..80, y 68..100
    TaskPool shots(4, 300);
    // (48, 68) lies in tile window (0..2, 0..2) and in the box.
    EXPECT_TRUE(TouchesMapObject(PlaceDot(&shots, 48, 68)));
    ClearTaskPool(MapObjectPool);
    Solid(2, 0);  // box x 48..80, y 4..36
    // At (47, 20) the window is columns 0..1 only, though the box reaches x 48.
    EXPECT_FALSE(TouchesMapObject(PlaceDot(&shots, 47, 20)));
    EXPECT_TRUE(TouchesMapObject(PlaceDot(&shots, 48, 20)));
    ClearTaskPool(&shots);
}

TEST_F(MapObjects, EnemyShotsInPushableObjectsAreDeleted) {
    Pushable(200, 200);  // radius 12
    PlaceDot(BulletPool, 200 + 15.9f, 200, 4);
    PlaceDot(BulletPool, 200 + 16, 200, 4);  // exactly touching: kept
    PlaceDot(BulletPool, 500, 500, 4);
    PlaceDot(Bullet001Pool, 200, 200, 4);  // emitters are never blocked
    BlockEnemyBullets();
    EXPECT_EQ(BulletPool->Count(), 2);
    EXPECT_EQ(Bullet001Pool->Count(), 1);
}

TEST_F(MapObjects, PlacementSkipsTheBorderAndMakesDecorations) {
    TempGameFolder folder;
    SelectedStage = 1;
    Stage stage(1);
    for (auto& row : stage.tiles)
        for (int& t : row) t = 0;
    stage.tiles[0][5] = 1;    // border row
    stage.tiles[7][39] = 17;  // border column
    stage.tiles[3][4] = 1;
    stage.tiles[3][5] = 16;
    stage.tiles[3][6] = 24;
    stage.tiles[3][7] = 15;  // paving: not solid
    stage.tiles[3][8] = 25;
    stage.tiles[3][9] = 26;
    stage.tiles[3][10] = -5;
    stage.PlaceMapObjects();
    auto solids = PlayHarness::Members<MapObject>(MapObjectPool);
    ASSERT_EQ(solids.size(), 3u);
    EXPECT_EQ(solids[0]->kind, 1);
    EXPECT_EQ(solids[1]->tileColumn, 5);
    EXPECT_EQ(solids[2]->kind, 24);
    EXPECT_EQ(solids[2]->x, 192);
    EXPECT_EQ(solids[2]->y, 96);
    ASSERT_EQ(MapObject001Pool->Count(), 1);
    EXPECT_EQ(PlayHarness::Members(MapObject001Pool)[0]->x, 256);
    stage.DrawMap();  // values outside the tile images are not drawn
    SelectedStage = 0;
}

TEST_F(MapObjects, ASlideStopsAtASolidTileAndMovesNobodyWhileStopped) {
    MapObject001* p = Pushable(300, 300);
    MapObject001* q = Pushable(300, 280);  // 20 pixels above: drawn closer while p moves
    p->onScreen = 1;
    p->sliding = 1;
    p->angle = M_PI / 2;  // straight down
    new (TakeSlot<MapObject>(MapObjectPool)) MapObject(300, 340, 1, 32, 9, 10);
    p->Move();
    EXPECT_EQ(p->y, 296.5f) << "one pixel down, then both drawn 4.5 pixels together";
    EXPECT_NEAR(p->y - q->y, 12, 1e-3);
    const float qy = q->y;
    for (int i = 1; i < 61; ++i) p->Move();
    EXPECT_EQ(p->sliding, 0) << "a slide lasts 61 frames";
    EXPECT_GT(p->y, 323);
    EXPECT_LE(p->y, 324) << "kept 16 pixels from the solid tile's point";
    EXPECT_EQ(p->x, 300);
    EXPECT_GT(q->y, qy) << "the neighbour followed only while p moved";
}

TEST_F(MapObjects, APushDrawsNeighboursToTwelvePixels) {
    MapObject001* a = Pushable(300, 300);
    MapObject001* b = Pushable(320, 300);
    EXPECT_FALSE(a->Push(0, 0));
    EXPECT_NEAR(b->x - a->x, 12, 1e-3);
    MapObject002* d = new (TakeSlot<MapObject002>(MapObject001Pool)) MapObject002(330, 300, 32);
    (void)d;
    EXPECT_FALSE(a->Push(0, 0));
}

TEST_F(MapObjects, BossFlagTurnsOnlyOnceTouched) {
    TempGameFolder folder;
    folder.CopyIn(std::filesystem::path(KELVORRA_GAME_DATA) / "data.dat", "data.dat");
    LoadStartupData();
    BossFlag* f = new (TakeSlot<BossFlag>(BossFlagPool)) BossFlag(320, 240, 9, 32, 1.0);
    f->Draw();
    f->touched = 1;
    headless::ClearRecords();
    f->Draw();
    ASSERT_EQ(headless::Draws().size(), 2u);
    EXPECT_NEAR(headless::Draws()[0].angle, M_PI / 60, 1e-9) << "3 degrees per drawn frame";
    EXPECT_NEAR(headless::Draws()[1].angle, 1.0 + M_PI / 2, 1e-9);
    EXPECT_EQ(f->frame, 2);
}

}  // namespace
