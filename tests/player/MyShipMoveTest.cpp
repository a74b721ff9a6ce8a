#include <cmath>
#include <vector>

#include "PlayerWorld.h"
#include "shell/Resources.h"

namespace {

using MyShipMove = PlayerWorld;

TEST_F(MyShipMove, StepsAndScrollsByTheScreenBands) {
    struct Case {
        const char* name;
        double camX, camY;
        float x, y;
        std::vector<int> keys;
        float wantX, wantY;
        double wantCamX, wantCamY;
    };
    const float diag = static_cast<float>(4 / std::sqrt(2.0));
    const float diagV = static_cast<float>(3 / std::sqrt(2.0));
    const Case cases[] = {
        {"right inside the left band", 0, 0, 300, 200, {KeySlotRight}, 304, 200, 0, 0},
        {"right across the line scrolls", 0, 0, 318, 200, {KeySlotRight}, 318, 200, 4, 0},
        {"right in the right band", 640, 0, 500, 200, {KeySlotRight}, 504, 200, 640, 0},
        {"left across the line scrolls", 640, 0, 322, 200, {KeySlotLeft}, 322, 200, 636, 0},
        {"up from the bottom band: a step, then a scroll", 0, 800, 320, 244, {KeySlotUp}, 320, 241, 0, 797},
        {"down in mid-room scrolls twice", 100, 100, 320, 240, {KeySlotDown}, 320, 240, 100, 106},
        {"down in the top band walks 3 + 3", 0, 0, 320, 100, {KeySlotDown}, 320, 106, 0, 0},
        {"slow down walks 1.2 + 1.2", 0, 0, 320, 100, {KeySlotDown, KeySlotSlow}, 320, 102.4f, 0, 0},
        {"slow right walks 1.6", 0, 0, 300, 100, {KeySlotRight, KeySlotSlow}, 301.6f, 100, 0, 0},
        {"left and right cancel", 100, 100, 320, 240, {KeySlotLeft, KeySlotRight}, 320, 240, 100, 100},
        {"diagonal divides by the root of two", 0, 0, 100, 100, {KeySlotRight, KeySlotDown}, 100 + diag,
         100 + 2 * diagV, 0, 0},
        {"the camera stops at its end", 638, 0, 320, 100, {KeySlotRight}, 320, 100, 640, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraX = c.camX;
        CameraY = c.camY;
        MyShip* p = MakePlayer(c.x, c.y);
        HoldKeys(c.keys);
        p->Move();
        EXPECT_NEAR(p->x, c.wantX, 1e-4);
        EXPECT_NEAR(p->y, c.wantY, 1e-4);
        EXPECT_NEAR(CameraX, c.wantCamX, 1e-4);
        EXPECT_NEAR(CameraY, c.wantCamY, 1e-4);
        // What the enemies aim at, and the draw key, follow the world position.
        EXPECT_FLOAT_EQ(PlayerWorldX, static_cast<float>(p->x + CameraX));
        EXPECT_FLOAT_EQ(PlayerWorldY, static_cast<float>(p->y + CameraY));
        EXPECT_FLOAT_EQ(p->y + p->depthOffset, static_cast<float>(p->y + CameraY));
        delete p;
    }
}

TEST_F(MyShipMove, RoomBoundsAllowTheInnerEdgeOnly) {
    MyShip* p = MakePlayer(320, 240);
    struct Case {
        double camY;
        float px, py;
        bool blocked;
    } const cases[] = {
        {0, 32, 32, false},     {0, 31.9f, 32, true},   {0, 32, 31.9f, true},   {0, 1248, 100, false},
        {0, 1248.5f, 100, true}, {800, 32, 431, false}, {800, 32, 431.5f, true},
    };
    for (const Case& c : cases) {
        CameraY = c.camY;
        EXPECT_EQ(p->Blocked(c.px, c.py, MapObjectPool), c.blocked) << c.px << "," << c.py << " cam " << c.camY;
    }
    MyShip* decoy = MakeDecoy(0, 0);
    EXPECT_FALSE(decoy->Blocked(0, 0, MapObjectPool));
}

// A wall square just below the player: where it stands decides which of the
// two sub-steps of a down step it stops.
TEST_F(MyShipMove, WallsStopEitherSubStepInEveryWallPool) {
    struct Case {
        float wallTop;
        bool onScreen;
        float wantY;
    } const cases[] = {
        {200, true, 106},  // nothing in reach: 3 + 3
        {113, true, 103},  // reached only from 103
        {110, true, 100},  // reached from 100 already
        {110, false, 106}, // an off-screen wall never blocks
    };
    for (TaskPool* pool : {MapObjectPool, MapObject001Pool, TextIbentPool}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.wallTop);
            MyShip* p = MakePlayer(320, 100);
            Dot* wall = PlaceDot(pool, 304, c.wallTop, 32);
            wall->onScreen = c.onScreen;
            HoldKeys({KeySlotDown});
            p->Move();
            EXPECT_FLOAT_EQ(p->y, c.wantY);
            delete wall;
            delete p;
        }
    }
}

TEST_F(MyShipMove, WallsStopSidewaysStepsWithAnEightPixelMargin) {
    CameraX = 100;
    CameraY = 100;
    MyShip* p = MakePlayer(320, 240);
    // Its left side at screen x 332: a step right to 324 puts the player's
    // 8-pixel box on it, a step left does not.
    PlaceDot(MapObjectPool, 432, 330, 32);
    HoldKeys({KeySlotRight});
    p->Move();
    EXPECT_DOUBLE_EQ(CameraX, 100);
    HoldKeys({KeySlotLeft});
    p->Move();
    EXPECT_DOUBLE_EQ(CameraX, 96);
}

TEST_F(MyShipMove, FacingFollowsTheKeysAndWalkingSteps) {
    struct Case {
        std::vector<int> keys;
        int cell;
    } const cases[] = {
        {{KeySlotUp, KeySlotLeft}, 28},  {{KeySlotDown, KeySlotLeft}, 20}, {{KeySlotDown, KeySlotRight}, 12},
        {{KeySlotUp, KeySlotRight}, 4},  {{KeySlotUp}, 0},                 {{KeySlotDown}, 16},
        {{KeySlotRight}, 8},             {{KeySlotLeft}, 24},              {{KeySlotLeft, KeySlotRight}, 8},
    };
    CameraX = 300;
    CameraY = 300;
    for (const Case& c : cases) {
        MyShip* p = MakePlayer(320, 240);
        std::vector<int> cells;
        for (int f = 0; f < 25; ++f) {
            HoldKeys(c.keys);
            p->Move();
            if (f % 6 == 0) cells.push_back(p->muki);
        }
        const int d = c.cell;
        EXPECT_EQ(cells, (std::vector<int>{d, d + 1, d + 2, d + 3, d})) << c.cell;
        // Let go: the standing cell of the last direction.
        HoldKeys({});
        p->Move();
        EXPECT_EQ(p->muki, d + 1);
        delete p;
    }
}

TEST_F(MyShipMove, TheDecoyOnlyTurnsWithThreeStepsAndStaysPut) {
    MyShip* decoy = MakeDecoy(500, 500);
    std::vector<int> cells;
    for (int f = 0; f < 19; ++f) {
        HoldKeys({KeySlotRight});
        decoy->Move();
        if (f % 6 == 0) cells.push_back(decoy->muki);
    }
    EXPECT_EQ(cells, (std::vector<int>{8, 9, 10, 8}));
    EXPECT_FLOAT_EQ(decoy->x, 500);
    EXPECT_DOUBLE_EQ(CameraX, 0);
}

TEST_F(MyShipMove, HitWaitCountsDownInMove) {
    MyShip* p = MakePlayer(320, 240);
    p->hitWait = 2;
    for (int i = 0; i < 3; ++i) p->Move();
    EXPECT_EQ(p->hitWait, 0);
}

TEST_F(MyShipMove, EasedMoveEndsShortBySquareOfSteps) {
    MyShip* p = MakePlayer(100, 200);
    p->MoveSet(200, 150, 10);
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i) {
        p->MoveRun();
        xs.push_back(p->x);
    }
    EXPECT_FLOAT_EQ(xs.front(), 100);  // the first step is t = 0
    EXPECT_NEAR(xs[1], 119, 1e-4);
    EXPECT_NEAR(p->x, 199, 1e-4);
    EXPECT_NEAR(p->y, 150.5, 1e-4);
    EXPECT_EQ(p->easeOn, 0);
    p->MoveRun();
    EXPECT_NEAR(p->x, 199, 1e-4);
}

TEST_F(MyShipMove, EasedMoveOfNoStepsDoesNothing) {
    for (int n : {0, -3}) {
        MyShip* p = MakePlayer(100, 200);
        p->MoveSet(300, 300, n);
        EXPECT_EQ(p->easeOn, 0);
        for (int i = 0; i < 5; ++i) p->MoveRun();
        EXPECT_FLOAT_EQ(p->x, 100);
        EXPECT_FLOAT_EQ(p->y, 200);
        delete p;
    }
}

TEST_F(MyShipMove, TakesCarriedValuesAndItsSlotFromTheShotPool) {
    SavedHP = 1234;
    SavedBom = 2;
    SavedLives = 0;
    SavedDecoy = 1;
    SavedMapMode = 1;
    CameraY = 300;
    const int freeShots = BulletPool->FreeCount();
    MyShip* p = MakePlayer(320, 240);
    EXPECT_DOUBLE_EQ(p->hp, 1234);
    EXPECT_EQ(p->bom, 2);
    EXPECT_EQ(p->lives, 0);
    EXPECT_EQ(p->decoyStock, 1);
    EXPECT_EQ(p->mapMode, 1);
    EXPECT_DOUBLE_EQ(p->jumpGauge, 1000);
    EXPECT_EQ(p->lockTarget, -1);
    EXPECT_FLOAT_EQ(p->depthOffset, 324);
    EXPECT_EQ(MyShipPool->Count(), 1);
    EXPECT_EQ(BulletPool->Count(), 0);
    EXPECT_EQ(BulletPool->FreeCount(), freeShots - 1);
    delete p;
    EXPECT_EQ(MyShipPool->Count(), 0);
    EXPECT_EQ(BulletPool->FreeCount(), freeShots);
}

class MyShipDraw : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        for (int& cell : CharacterSheet[0]) cell = MakeGraph(48, 48);
        headless::ClearRecords();
    }
    // The sprite draws, without the shadow.
    static std::vector<headless::DrawRecord> Sprites() {
        std::vector<headless::DrawRecord> out;
        for (const auto& d : headless::Draws())
            if (d.call == "DrawRotaGraphF") out.push_back(d);
        return out;
    }
};

TEST_F(MyShipDraw, ShadowOnTheGroundSpriteAtTheJumpHeight) {
    MyShip* p = MakePlayer(320.7f, 240);
    p->muki = 9;
    p->jumpHeight = 30;
    p->Draw();
    const auto& draws = headless::Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].call, "DrawOval");
    EXPECT_FLOAT_EQ(draws[0].x, 320);
    EXPECT_FLOAT_EQ(draws[0].y, 264);
    EXPECT_EQ(draws[0].blendMode, DX_BLENDMODE_ALPHA);
    EXPECT_EQ(draws[0].blendParam, 50);
    EXPECT_EQ(draws[1].handle, CharacterSheet[0][9]);
    EXPECT_FLOAT_EQ(draws[1].y, 210);
    EXPECT_EQ(draws[1].blendMode, DX_BLENDMODE_NOBLEND);
}

TEST_F(MyShipDraw, BlinksDuringTheHitWaitAndFadesWhenTranslucent) {
    MyShip* p = MakePlayer(320, 240);
    p->hitWait = 100;
    p->alphaOn = 1;
    p->frame = 11;
    p->Draw();
    p->frame = 12;
    p->Draw();
    p->hitWait = 0;
    p->Draw();
    const auto s = Sprites();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].brightB, 150);
    EXPECT_EQ(s[0].brightR, 50);
    EXPECT_EQ(s[1].brightR, 255);
    EXPECT_EQ(s[1].blendMode, DX_BLENDMODE_NOBLEND);  // the blink wins over translucency
    EXPECT_EQ(s[2].blendMode, DX_BLENDMODE_ALPHA);
    EXPECT_EQ(s[2].blendParam, 80);
}

TEST_F(MyShipDraw, CellsPastTheSheetDrawNoSprite) {
    MyShip* p = MakePlayer(320, 240);
    MyShip* decoy = MakeDecoy(400, 400);
    for (int cell : {32, -1, 400}) {
        p->muki = decoy->muki = static_cast<int16_t>(cell);
        p->Draw();
        decoy->Draw();
    }
    SelectedCharacter = 7;
    p->muki = 1;
    p->Draw();
    EXPECT_TRUE(Sprites().empty());
}

TEST_F(MyShipDraw, TheDecoyStandsInWorldPixels) {
    CameraX = 100;
    CameraY = 50;
    MyShip* decoy = MakeDecoy(400, 400);
    decoy->muki = 3;
    decoy->Draw();
    const auto s = Sprites();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].handle, CharacterSheet[0][3]);
    EXPECT_FLOAT_EQ(s[0].x, 300);
    EXPECT_FLOAT_EQ(s[0].y, 350);
}

}  // namespace
