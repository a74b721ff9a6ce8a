// The player in a running story game: scripted keys through the frame loop's
// input counters, the play scene's passes and its hit judgement.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/player/Item.h"
#include "game/player/MyShip.h"
#include "game/shot/Bullet.h"
#include "game/stage/MapObject.h"
#include "game/stage/MoveObject.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/SoundEffect.h"
#include "support/FirstRoomPlayer.h"
#include "support/PlayHarness.h"

namespace {

class PlayerInPlay : public FirstRoomPlayerTest {
protected:
    // An open stretch of the room: nothing in the way, nothing to meet.
    void ClearRoom() {
        for (TaskPool* pool : {MapObjectPool, MapObject001Pool, TextIbentPool, MoveObjectPool, IbentPool, ItemPool,
                               EnemyPool, BulletPool})
            ClearTaskPool(pool);
    }
    void PlaceAt(double camX, double camY, float x, float y) {
        CameraX = camX;
        CameraY = camY;
        player->x = x;
        player->y = y;
    }
    char Hold(int pad, int frames) {
        return play.Run(frames, [pad](int) { return PlayInput{.pad = pad}; });
    }
    // A resting shot dx, dy from the player's feet.
    Bullet* ShotAtFeet(float dx, float dy, float radius) {
        void* s = TakeSlot<Bullet>(BulletPool);
        return new (s) Bullet(0, static_cast<float>(player->x + dx + CameraX),
                              static_cast<float>(player->y + 24 + dy + CameraY), 0, 0, 0, 1, 0, radius, 0, 0);
    }
    Item* ItemAtFeet(int kind, int slot) {
        void* s = TakeSlot<Item>(ItemPool);
        return new (s) Item(static_cast<float>(player->x + CameraX), static_cast<float>(player->y + 24 + CameraY),
                            kind, slot);
    }
};

TEST_F(PlayerInPlay, TheStartRoomMakesThePlayerOnItsEntryTile) {
    EXPECT_FLOAT_EQ(player->x, 320);
    EXPECT_FLOAT_EQ(player->y, 240);
    EXPECT_EQ(player->index, 1);
    EXPECT_FLOAT_EQ(player->radius, 6);
    EXPECT_DOUBLE_EQ(player->hp, 1800);
    EXPECT_EQ(player->bom, 3);
    EXPECT_EQ(player->lives, 1);
    EXPECT_EQ(player->decoyStock, 3);
}

TEST_F(PlayerInPlay, ScriptedKeysWalkScrollAndTurn) {
    ClearRoom();
    PlaceAt(100, 100, 320, 240);
    Hold(PadRight, 10);
    EXPECT_FLOAT_EQ(player->x, 320);
    EXPECT_DOUBLE_EQ(CameraX, 140);
    EXPECT_EQ(player->muki / 4, 2);
    Hold(PadUp, 5);
    EXPECT_DOUBLE_EQ(CameraY, 70);
    EXPECT_EQ(player->muki / 4, 0);
    EXPECT_FLOAT_EQ(PlayerWorldX, 460);
    EXPECT_FLOAT_EQ(PlayerWorldY, 310);
    Hold(0, 1);
    EXPECT_EQ(player->muki, 1);
    // The keyboard drives the same counters as the pad.
    play.Run(4, [](int) { return PlayInput{.keys = {KEY_INPUT_LEFT, KEY_INPUT_LSHIFT}}; });
    EXPECT_NEAR(CameraX, 140 - 4 * 1.6, 1e-4);
    EXPECT_EQ(player->muki / 4, 6);

    // Into the room's corner: the camera stops, then the player walks on.
    PlaceAt(8, 100, 320, 240);
    Hold(PadLeft, 5);
    EXPECT_DOUBLE_EQ(CameraX, 0);
    EXPECT_FLOAT_EQ(player->x, 308);
}

TEST_F(PlayerInPlay, WallsAndTheRoomsEdgesStopThePlayer) {
    ClearRoom();
    PlaceAt(100, 100, 320, 240);
    // A wall square whose left side stands at screen x 352.
    void* s = TakeSlot<MapObject>(MapObjectPool);
    new (s) MapObject(452, 330, 1, 32, 14, 10);
    Hold(PadRight, 20);
    EXPECT_DOUBLE_EQ(CameraX, 120);

    // The bottom edge: world y 1231 is the last point the player may stand on.
    PlaceAt(100, 800, 320, 420);
    Hold(PadDown, 10);
    EXPECT_FLOAT_EQ(player->y, 429);
}

TEST_F(PlayerInPlay, ShotsHitAtTheRadiusSumAndGrazeWithinTwentyOneMore) {
    ClearRoom();
    ShotAtFeet(10, 0, 4);  // touching: a graze
    ShotAtFeet(0, -25, 4);  // just out of reach
    play.Frame();
    EXPECT_DOUBLE_EQ(player->hp, 1800);
    EXPECT_EQ(GrazeCount, 1);
    EXPECT_EQ(Score, 300);
    EXPECT_EQ(BulletPool->Count(), 2);
    play.Run(10);
    EXPECT_EQ(GrazeCount, 1) << "a shot grazes once";

    ShotAtFeet(-9.99f, 0, 4);
    headless::ClearRecords();
    play.Frame();
    EXPECT_NEAR(player->hp, 1800 - 4 * 9.8, 1e-9);
    EXPECT_EQ(player->hitWait, PlayerHitWait);
    EXPECT_EQ(BulletPool->Count(), 2);
    bool hitSound = false;
    for (const auto& snd : headless::Sounds())
        hitSound = hitSound || (snd.call == "PlaySoundMem" && snd.handle == SoundEffectHandle[SeHit]);
    EXPECT_TRUE(hitSound);

    // The hit wait counts down in the player's step and ends after 120 frames.
    play.Run(119);
    EXPECT_EQ(player->hitWait, 1);
    play.Frame();
    EXPECT_EQ(player->hitWait, 0);
}

TEST_F(PlayerInPlay, TheLastLifeEndsPlayAfterTheDeathWait) {
    ClearRoom();
    player->lives = 0;
    player->hp = 30;
    ShotAtFeet(0, 0, 4);
    ASSERT_EQ(play.Frame(), ' ');
    EXPECT_EQ(player->deathWait, PlayerDeathWait);
    const int start = play.FramesRun();
    EXPECT_EQ(play.Run(500), 'E');
    EXPECT_EQ(play.FramesRun() - start, PlayerDeathWait);
    EXPECT_EQ(MyShipPool->Count(), 0);
}

TEST_F(PlayerInPlay, ItemsArePickedUpOnceAndCounted) {
    ClearRoom();
    Item* item = ItemAtFeet(ItemPoint, 5);
    play.Frame();
    EXPECT_EQ(Score, 1000);
    EXPECT_EQ(item->picked, 1);
    EXPECT_EQ(ItemTaken[5], 1);
    play.Run(59);
    EXPECT_EQ(ItemPool->Count(), 1);
    play.Frame();
    EXPECT_EQ(ItemPool->Count(), 0);
    EXPECT_EQ(Score, 1000);

    // Walking onto an item: radius 16 + 6 from the feet.
    PlaceAt(100, 100, 320, 240);
    void* s = TakeSlot<Item>(ItemPool);
    new (s) Item(100 + 320 + 40, 100 + 264, ItemPower, -1);
    player->hp = 1000;
    Hold(PadRight, 4);
    EXPECT_DOUBLE_EQ(player->hp, 1000) << "22 pixels away is not yet a touch";
    Hold(PadRight, 1);
    EXPECT_DOUBLE_EQ(player->hp, 1054);
    Hold(PadRight, 20);
    EXPECT_DOUBLE_EQ(player->hp, 1054);
}

// The pick-up test sees a blast as a lying power item of radius 0.
TEST_F(PlayerInPlay, ABlastUnderThePlayersFeetHealsOnceAndClearsShots) {
    ClearRoom();
    player->hp = 1000;
    void* b = TakeSlot<Bom>(ItemPool);
    new (b) Bom(static_cast<float>(player->x + CameraX + 5), static_cast<float>(player->y + 24 + CameraY));
    ShotAtFeet(60, 0, 4);
    ShotAtFeet(200, 0, 4);
    play.Frame();
    EXPECT_DOUBLE_EQ(player->hp, 1054);
    EXPECT_EQ(BulletPool->Count(), 1);
    EXPECT_EQ(Score, 10);
    play.Run(178);
    EXPECT_DOUBLE_EQ(player->hp, 1054);
    EXPECT_EQ(ItemPool->Count(), 1);
    play.Frame();
    EXPECT_EQ(ItemPool->Count(), 0);
}

TEST_F(PlayerInPlay, PushableObjectsSlideAwayFromAPlayerWhoStaysNear) {
    ClearRoom();
    PlaceAt(100, 100, 320, 240);  // feet at world (420, 364)
    void* s = TakeSlot<MapObject001>(MapObject001Pool);
    MapObject001* box = new (s) MapObject001(420 + 60, 364);
    play.Run(60);
    EXPECT_EQ(box->sliding, 0);
    EXPECT_EQ(box->slideCount, 60);
    play.Frame();
    ASSERT_EQ(box->sliding, 1);
    play.Run(61);
    EXPECT_EQ(box->sliding, 0);
    // Straight away from the player's world position (420, 340).
    const double heading = std::atan2(364 - 340, 480 - 420);
    EXPECT_NEAR(box->x, 480 + 61 * std::cos(heading), 0.01);
    EXPECT_NEAR(box->y, 364 + 61 * std::sin(heading), 0.01);

    // Walking away before the 61st frame starts the count again.
    box->x = 480;
    box->y = 364;
    play.Run(30);
    Hold(PadLeft, 5);
    EXPECT_EQ(box->slideCount, 0);
}

TEST_F(PlayerInPlay, ASlidingObjectPushesThePlayerOutOfItsWay) {
    ClearRoom();
    PlaceAt(100, 100, 320, 240);
    void* s = TakeSlot<MapObject001>(MapObject001Pool);
    MapObject001* box = new (s) MapObject001(100 + 300, 100 + 250);
    box->sliding = 1;
    box->angle = 0;  // towards the player, whose point + 8 lies 22 pixels on
    const double before = player->x + CameraX;
    play.Frame();
    EXPECT_GT(player->x + CameraX, before);
    EXPECT_FLOAT_EQ(player->x, 320) << "in mid-room the camera takes the push";
}

TEST_F(PlayerInPlay, AJumpingPlayerPicksNothingUp) {
    ClearRoom();
    player->jumping = 1;
    player->jumpHeight = 40;  // well up, still rising
    player->jumpSpeed = 4;
    ItemAtFeet(ItemPoint, -1);
    ShotAtFeet(0, 0, 4);
    play.Frame();
    EXPECT_EQ(Score, 0);
    EXPECT_DOUBLE_EQ(player->hp, 1800);
}

TEST_F(PlayerInPlay, AnItemTakenAsThePlayerLeavesTheRoomStaysTaken) {
    Stage& s = play.StageNow();
    const int row = s.roomRow, column = s.roomColumn;
    ClearRoom();
    ASSERT_GE(s.itemTable->kind[row][column][0], 0) << "the data set's start room has an item in slot 0";
    ItemAtFeet(static_cast<int>(s.itemTable->kind[row][column][0]), 0);
    void* e = TakeSlot<MoveObject>(MoveObjectPool);
    new (e) MoveObject(static_cast<float>(player->x + CameraX - 16), static_cast<float>(player->y + CameraY - 16), 32,
                       19, 34, 0, (row + 1) * 10 + column, 32, 32);
    play.Frame();
    ASSERT_EQ(s.roomChange, 1);
    play.Run(100);
    EXPECT_EQ(s.itemTable->kind[row][column][0], -1);
}

// Our data set's start room opens to the room above, and that room back.
TEST_F(PlayerInPlay, TheDataSetsRoomsConnectThroughTheirExits) {
    Stage& s = play.StageNow();
    play.FinishEvent();  // the opening talk
    ASSERT_EQ(s.roomRow, 2);
    ASSERT_EQ(s.roomColumn, 2);
    const auto walk = [&](int pad) {
        int frames = 0;
        while (!s.roomChange && frames < 300) {
            ASSERT_EQ(Hold(pad, 1), ' ');
            ++frames;
        }
        ASSERT_TRUE(s.roomChange) << "no exit reached";
        ASSERT_EQ(play.Run(100), ' ');
    };
    walk(PadUp);
    EXPECT_EQ(s.roomRow, 1);
    EXPECT_EQ(s.roomColumn, 2);
    walk(PadDown);
    EXPECT_EQ(s.roomRow, 2);
    EXPECT_EQ(s.roomColumn, 2);
    const auto players = PlayHarness::Members<MyShip>(MyShipPool);
    ASSERT_EQ(players.size(), 1u);
    // Entry tile (19, 5) of the start room.
    EXPECT_FLOAT_EQ(static_cast<float>(players[0]->y + CameraY), 176);
}

TEST_F(PlayerInPlay, WalkingIntoAnExitCarriesThePlayerIntoTheNextRoom) {
    Stage& s = play.StageNow();
    ClearRoom();
    PlaceAt(304, 0, 320, 120);
    // An exit along the room's top edge into the room above.
    const int above = s.roomRow * 10 + s.roomColumn;  // RoomNo of the row above
    void* e = TakeSlot<MoveObject>(MoveObjectPool);
    new (e) MoveObject(576, 0, 32, 19, 34, 0, above, 128, 64);
    player->hp = 1234.75;
    player->bom = 5;
    player->lives = 0;
    player->decoyStock = 1;
    int frames = 0;
    while (!s.roomChange && frames < 20) {
        Hold(PadUp, 1);
        ++frames;
    }
    // In the exit once 120 - 6k - 8 <= 64.
    EXPECT_EQ(frames, 8);
    const int oldRow = s.roomRow;
    play.Run(100);
    EXPECT_EQ(s.roomRow, oldRow - 1);
    const auto players = PlayHarness::Members<MyShip>(MyShipPool);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_DOUBLE_EQ(players[0]->hp, 1234);
    EXPECT_EQ(players[0]->bom, 5);
    EXPECT_EQ(players[0]->lives, 0);
    EXPECT_EQ(players[0]->decoyStock, 1);
    // On its entry tile (19, 34): world (624, 1104).
    EXPECT_FLOAT_EQ(static_cast<float>(players[0]->x + CameraX), 624);
    EXPECT_FLOAT_EQ(static_cast<float>(players[0]->y + CameraY), 1104);
}

}  // namespace
