#include <string>

#include "PlayerWorld.h"
#include "game/task/TaskPool.h"
#include "shell/Resources.h"

namespace {

using ItemRules = PlayerWorld;

TEST_F(ItemRules, EffectsByKind) {
    struct Case {
        const char* name;
        int kind, shotMode, nanido, rankBefore;
        float iceBefore;
        double hpBefore;
        int wantScore, wantBom, wantRank;
        float wantIce;
        double wantHP;
    } const cases[] = {
        {"power tops up to 1800", ItemPower, 0, 1, 0, 0, 1790, 0, 3, 0, 0, 1800},
        {"power", ItemPower, 0, 1, 0, 0, 1000, 0, 3, 0, 0, 1054},
        {"point", ItemPoint, 0, 1, 0, 0, 1000, 1000, 3, 0, 0, 1000},
        {"small point", ItemSmallPoint, 0, 1, 0, 0, 1000, 10, 3, 0, 0, 1000},
        {"bomb in the story game", ItemBomb, 0, 1, 0, 0, 1000, 0, 4, 0, 0, 1000},
        {"ice in the shot game", ItemBomb, 1, 1, 0, 104, 1000, 0, 3, 0, 100, 1000},
        {"rank on lunatic", ItemRank1, 0, 3, 1100, 0, 1000, 0, 3, 1200, 0, 1000},
        {"rank on easy", ItemRank3, 0, 0, 0, 0, 1000, 0, 3, 300, 0, 1000},
        {"a kind no table knows", 7, 0, 1, 0, 0, 1000, 0, 3, 0, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShotMode = c.shotMode;
        Nanido = c.nanido;
        RankGauge = c.rankBefore;
        IcePower = c.iceBefore;
        Score = 0;
        MyShip* p = MakePlayer(320, 240);
        MyShip* decoy = MakeDecoy(500, 500);
        p->hp = decoy->hp = c.hpBefore;
        Item* item = MakeItem(0, 0, c.kind, -1);
        ApplyItem(item);
        EXPECT_EQ(Score, c.wantScore);
        EXPECT_EQ(p->bom, c.wantBom);
        EXPECT_EQ(decoy->bom, c.wantBom);
        EXPECT_EQ(RankGauge, c.wantRank);
        EXPECT_FLOAT_EQ(IcePower, c.wantIce);
        EXPECT_DOUBLE_EQ(p->hp, c.wantHP);
        EXPECT_DOUBLE_EQ(decoy->hp, c.wantHP);
        delete item;
        delete decoy;
        delete p;
    }
}

class ItemDraw : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        for (int& image : ItemImage) image = MakeGraph(16, 16);
        BomImage = MakeGraph(64, 64);
        FontHandle[0] = CreateFontToHandle("font", 20, 2, DX_FONTTYPE_ANTIALIASING_EDGE);
        FontHandle[1] = CreateFontToHandle("font", 15, 2, DX_FONTTYPE_ANTIALIASING_EDGE);
        CameraX = 100;
        CameraY = 50;
        headless::ClearRecords();
    }
};

TEST_F(ItemDraw, LyingItemsShowTheirPictureAndPickedOnesTheirText) {
    struct Case {
        int kind, shotMode;
        const char* text;
        int font;
    } const cases[] = {
        {ItemPower, 0, "HP+3%", 0},    {ItemPoint, 0, "Score+1000", 0}, {ItemSmallPoint, 0, "Score+10", 1},
        {ItemBomb, 0, "Bom+1", 1},     {ItemBomb, 1, "ICE100%", 1},     {ItemRank1, 0, "?????", 1},
        {ItemRank2, 0, "?????", 1},    {ItemRank3, 0, "?????", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ShotMode = c.shotMode;
        headless::ClearRecords();
        Item* item = MakeItem(300.5f, 200.5f, c.kind, -1);
        item->Draw();
        item->picked = 1;
        item->Draw();
        const auto& d = headless::Draws();
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(d[0].call, "DrawRotaGraphF");
        EXPECT_EQ(d[0].handle, ItemImage[c.kind]);
        EXPECT_FLOAT_EQ(d[0].x, 200.5f);
        EXPECT_FLOAT_EQ(d[0].y, 150.5f);
        EXPECT_EQ(d[1].text, c.text);
        EXPECT_EQ(d[1].handle, FontHandle[c.font]);
        EXPECT_FLOAT_EQ(d[1].x, 200);
        EXPECT_FLOAT_EQ(d[1].y, 150);
        delete item;
    }
}

TEST_F(ItemDraw, TheTextCornerIsTruncatedFromTheExactScreenPosition) {
    // 300 - 1e-7 lies below 300 but rounds to 300 in single precision.
    CameraX = 1e-7;
    CameraY = 50 + 1e-7;
    Item* item = MakeItem(300, 200, ItemPoint, -1);
    item->picked = 1;
    item->Draw();
    ASSERT_EQ(headless::Draws().size(), 1u);
    EXPECT_FLOAT_EQ(headless::Draws()[0].x, 299);
    EXPECT_FLOAT_EQ(headless::Draws()[0].y, 149);
    delete item;
}

TEST_F(ItemDraw, KindsPastTheImageTableDrawNothing) {
    for (int kind : {7, 100, -1}) {
        Item* item = MakeItem(300, 200, kind, -1);
        item->Draw();
        item->picked = 1;
        item->Draw();
        delete item;
    }
    EXPECT_TRUE(headless::Draws().empty());
}

TEST_F(ItemDraw, TheBlastShimmersBetweenOneAndAHalfAndOnePointSixNine) {
    void* slot = TakeSlot<Bom>(ItemPool);
    Bom* bom = new (slot) Bom(300, 200);
    for (int i = 0; i < 50; ++i) bom->Draw();
    for (const auto& d : headless::Draws()) {
        EXPECT_EQ(d.handle, BomImage);
        EXPECT_GE(d.scale, 1.5);
        EXPECT_LE(d.scale, 1.69 + 1e-9);
        EXPECT_FLOAT_EQ(d.x, 200);
    }
    EXPECT_EQ(headless::Draws().size(), 50u);
}

TEST_F(ItemRules, APickedItemIsMarkedTakenAtOnceAndGoesAfterItsText) {
    Item* item = MakeItem(0, 0, ItemPoint, 7);
    ApplyItem(item);
    item->picked = 1;
    // Taken before its next step: leaving the room now does not bring it back.
    EXPECT_EQ(ItemTaken[7], 1);
    int steps = 0;
    while (ItemPool->Count() > 0 && steps < 100) {
        RunTaskPoolPlain(ItemPool);
        ++steps;
    }
    EXPECT_EQ(steps, 60);
    EXPECT_EQ(Score, 1000);
}

TEST_F(ItemRules, SmallPointItemsCollectThemselves) {
    MakeItem(0, 0, ItemSmallPoint, 3);
    Item* lying = MakeItem(0, 0, ItemPoint, 4);
    RunTaskPoolPlain(ItemPool);
    EXPECT_EQ(Score, 10);
    EXPECT_EQ(ItemTaken[3], 1);
    EXPECT_EQ(ItemTaken[4], 0);
    EXPECT_EQ(lying->picked, 0);
    for (int i = 0; i < 100; ++i) RunTaskPoolPlain(ItemPool);
    EXPECT_EQ(ItemPool->Count(), 1);
    EXPECT_EQ(Score, 10);
}

TEST_F(ItemRules, TheBlastTurnsNearShotsIntoPointsForThreeSeconds) {
    Bom* bom = new (TakeSlot<Bom>(ItemPool)) Bom(500, 500);
    EXPECT_FLOAT_EQ(bom->radius, 0);
    EXPECT_EQ(bom->slot, -1);
    MakeShot(500 + 84.9f, 500, 5);  // within 80 of its edge
    MakeShot(500, 500 + 85, 5);     // just out of reach
    Bullet* proof = MakeShot(510, 500, 5);
    proof->bombProof = 1;
    Bullet* hidden = MakeShot(450, 470, 5);
    hidden->onScreen = 0;  // off-screen shots are turned too

    RunTaskPoolPlain(ItemPool);
    EXPECT_EQ(BulletPool->Count(), 2);
    // The new items collected themselves in the same pass.
    EXPECT_EQ(Score, 20);
    EXPECT_EQ(ItemPool->Count(), 3);

    const auto blastLasts = [] {
        bool found = false;
        ForEachTask<Item>(ItemPool, [&](Item* i) { found = found || dynamic_cast<Bom*>(i) != nullptr; });
        return found;
    };
    int frames = 1;
    while (blastLasts() && frames < 500) {
        RunTaskPoolPlain(ItemPool);
        ++frames;
    }
    EXPECT_EQ(frames, 180);
}

TEST_F(ItemRules, AFullItemPoolStillClearsTheShots) {
    Bom* bom = new (TakeSlot<Bom>(ItemPool)) Bom(500, 500);
    while (void* s = TakeSlot<Item>(ItemPool)) new (s) Item(0, 0, ItemPoint, -1);
    for (int i = 0; i < 5; ++i) MakeShot(500 + i, 500, 4);
    bom->Move();
    EXPECT_EQ(BulletPool->Count(), 0);
    EXPECT_EQ(Score, 0);
}

}  // namespace
