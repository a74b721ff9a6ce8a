// The room's player: its entry, the values it carries through a room
// change, the exits it takes and the pushable objects it meets.
#include <cmath>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/player/Item.h"
#include "game/player/MyShip.h"
#include "game/stage/MapObject.h"
#include "game/stage/MoveObject.h"
#include "game/stage/Stage.h"
#include "game/task/PlayPools.h"
#include "platform/Headless.h"
#include "support/PlayHarness.h"

namespace {

class RoomPlayer : public ::testing::Test {
protected:
    PlayHarness play{{.stage = 0, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA}};
    void SetUp() override {
        play.Start();
        ClearTaskPool(IbentPool);  // the stage's opening event is not what these tests are about
    }
    Stage& S() { return play.StageNow(); }
    MyShip* Player() {
        auto ships = PlayHarness::Members<MyShip>(MyShipPool);
        return ships.empty() ? nullptr : ships[0];
    }
};

TEST_F(RoomPlayer, ThePlayerStandsOnTheEntryTileCentre) {
    MyShip* p = Player();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, 320);
    EXPECT_EQ(p->y, 240);
    EXPECT_EQ(p->index, 1);
    EXPECT_EQ(p->radius, 6);
    EXPECT_EQ(BulletPool->FreeCount(), BulletPool->capacity - 1) << "its slot is a BulletPool slot";
}

TEST_F(RoomPlayer, ADefeatAnswersEInTheFrameOfItsJudgement) {
    MyShip* p = Player();
    p->lives = 0;
    p->hp = 0;
    p->deathWait = 2;
    char letter = ' ';
    int frames = 0;
    while (letter == ' ' && frames < 200) {
        headless::ClearRecords();
        letter = play.Frame();
        ++frames;
    }
    EXPECT_EQ(letter, 'E');
    EXPECT_LT(frames, 10);
    EXPECT_FALSE(headless::Draws().empty()) << "that frame was drawn";
    EXPECT_EQ(MyShipPool->Count(), 0) << "the lost player is deleted";
}

TEST_F(RoomPlayer, TheRoomChangeCarriesThePlayersValues) {
    MyShip* p = Player();
    p->hp = 1234.7;
    p->bom = 1;
    p->lives = 2;
    p->decoyStock = 0;
    S().ChangeRoom(22);
    EXPECT_EQ(SavedHP, 1234);
    EXPECT_EQ(SavedBom, 1);
    EXPECT_EQ(SavedLives, 2);
    EXPECT_EQ(SavedDecoy, 0);
    MyShip* next = Player();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(MyShipPool->Count(), 1);
    EXPECT_EQ(next->hp, 1234);
    EXPECT_EQ(next->bom, 1);
    EXPECT_EQ(next->lives, 2);
}

TEST_F(RoomPlayer, OnlyAStandingPlayerTakesAnExit) {
    ClearTaskPool(MoveObjectPool);
    CameraX = CameraY = 0;
    // An exit at (400, 200), 64 x 32.
    new (TakeSlot<MoveObject>(MoveObjectPool)) MoveObject(400, 200, 32, 7, 8, 0, 21, 64, 32);
    MyShip* p = Player();
    const struct {
        float x, y;
        int jumping, index, deathWait;
        bool takes;
    } cases[] = {{392, 210, 0, 1, 0, true},  {391.9f, 210, 0, 1, 0, false}, {472, 240, 0, 1, 0, true},
                 {420, 192, 0, 1, 0, true},  {420, 191, 0, 1, 0, false},    {420, 210, 1, 1, 0, false},
                 {420, 210, 0, -1, 0, false}, {420, 210, 0, 1, 3, false}};
    for (const auto& c : cases) {
        p->x = c.x;
        p->y = c.y;
        p->jumping = static_cast<uint8_t>(c.jumping);
        p->index = static_cast<int16_t>(c.index);
        p->deathWait = static_cast<int16_t>(c.deathWait);
        S().roomChange = 0;
        S().CheckExit();
        EXPECT_EQ(S().roomChange, c.takes ? 1 : 0) << c.x << "," << c.y;
        if (c.takes) {
            EXPECT_EQ(S().roomCode, 21);
            EXPECT_EQ(S().entryX, 7);
            EXPECT_EQ(S().entryY, 8);
            EXPECT_EQ(MoveObjectPool->Count(), 0) << "the exit taken is deleted";
            new (TakeSlot<MoveObject>(MoveObjectPool)) MoveObject(400, 200, 32, 7, 8, 0, 21, 64, 32);
        }
    }
}

TEST_F(RoomPlayer, AnItemPickedUpAsTheRoomIsLeftStaysPickedUp) {
    // The start room's item slot 0 lies at tile (17, 22).
    auto items = PlayHarness::Members<Item>(ItemPool);
    ASSERT_EQ(items.size(), 2u);
    MyShip* p = Player();
    p->x = static_cast<float>(items[0]->x - CameraX);
    p->y = static_cast<float>(items[0]->y - CameraY - 24);
    // An exit under the player's feet, taken in the same judgement.
    new (TakeSlot<MoveObject>(MoveObjectPool))
        MoveObject(static_cast<float>(p->x + CameraX - 4), static_cast<float>(p->y + CameraY - 4), 32, 19, 34, 0, 22,
                   8, 8);
    play.Frame();
    ASSERT_EQ(S().roomChange, 1);
    play.Run(99);
    EXPECT_EQ(S().roomRow, 1);
    EXPECT_EQ(S().itemTable->kind[2][2][0], -1);
    S().ChangeRoom(32);
    EXPECT_EQ(ItemPool->Count(), 1) << "only the other item comes back";
}

TEST_F(RoomPlayer, KindsPastTheItemImagesAreNeverMade) {
    S().itemTable->kind[2][2][5] = 7;
    S().itemTable->kind[2][2][6] = 6;
    ClearTaskPool(ItemPool);
    SpawnRoomItems(*S().itemTable, 2, 2);
    auto items = PlayHarness::Members<Item>(ItemPool);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2]->kind, 6);
    EXPECT_EQ(items[2]->slot, 6);
}

TEST_F(RoomPlayer, APushableObjectSlidesAwayAfterTheSixtyFirstFrameNear) {
    ClearTaskPool(MapObject001Pool);
    ClearTaskPool(MapObjectPool);
    MyShip* p = Player();
    CameraX = 304;
    CameraY = 576;
    // The player's feet at world (624, 840); the object 40 pixels to the right.
    MapObject001* o = new (TakeSlot<MapObject001>(MapObject001Pool)) MapObject001(664, 840);
    PlayerWorldX = p->x + static_cast<float>(CameraX);
    PlayerWorldY = p->y + static_cast<float>(CameraY);
    for (int i = 0; i < 60; ++i) o->Move();
    EXPECT_EQ(o->sliding, 0);
    EXPECT_EQ(o->slideCount, 60);
    o->Move();
    EXPECT_EQ(o->sliding, 1);
    EXPECT_NEAR(o->angle, std::atan2(840 - 24 - 840.0, 624 - 664.0) + M_PI, 1e-6);
    const float startX = o->x;
    for (int i = 0; i < 61; ++i) o->Move();
    EXPECT_EQ(o->sliding, 0);
    EXPECT_NEAR(o->x - startX, 61 * std::cos(o->angle), 0.5);

    // Walking away resets the count.
    MapObject001* q = new (TakeSlot<MapObject001>(MapObject001Pool)) MapObject001(664, 900);
    for (int i = 0; i < 30; ++i) q->Move();
    p->x += 300;
    q->Move();
    EXPECT_EQ(q->slideCount, 0);
}

}  // namespace
