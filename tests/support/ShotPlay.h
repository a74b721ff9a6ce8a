// A shot game of the data set's first stage through the play harness, with
// helpers to put still enemies, enemy shots and ice where a test wants them.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/foe/Enemy.h"
#include "game/player/Ice.h"
#include "game/player/MyShip.h"
#include "game/shot/Bullet.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "support/PlayHarness.h"

// An enemy that stands and watches: it only keeps its on-screen flag.
class StillEnemy : public Enemy {
public:
    // Placed as if it had stood there a frame already.
    StillEnemy(float x, float y, int dataIndex) : Enemy(x, y, 0, 16, dataIndex) { UpdateOnScreen(); }
    void Move() override { UpdateOnScreen(); }
};

// Every make of the frames run while it is in scope.
class MakeLog {
public:
    MakeLog() {
        records().clear();
        MakeRecorder = [](const MakeRecord& r) { records().push_back(r); };
    }
    ~MakeLog() { MakeRecorder = nullptr; }
    static std::vector<MakeRecord>& records() {
        static std::vector<MakeRecord> all;
        return all;
    }
    int Count(const char* maker) const {
        int n = 0;
        for (const MakeRecord& r : records()) n += std::string(r.maker) == maker;
        return n;
    }
};

class ShotPlay : public ::testing::Test {
public:
    PlayHarness play{{.stage = 0, .character = 3, .difficulty = 1, .gameData = KELVORRA_GAME_DATA}};

    void SetUp() override {
        PlayerType = 1;  // the character menu's choice for the fourth character
        play.Start();
        ASSERT_EQ(EnemyPool->Count(), 0) << "the start room is expected to be empty";
    }

    static MyShip& Player() { return *static_cast<MyShip*>(MyShipPool->active->next); }
    // The player's centre in world pixels.
    static float PlayerX() { return static_cast<float>(Player().x + CameraX); }
    static float PlayerY() { return static_cast<float>(Player().y + CameraY); }

    static StillEnemy* PlaceEnemy(float x, float y, int dataIndex = 0) {
        void* slot = TakeEnemySlot<StillEnemy>();
        return slot ? new (slot) StillEnemy(x, y, dataIndex) : nullptr;
    }
    // A resting enemy shot, as if it had moved once.
    static Bullet* PlaceShot(float x, float y, float radius = 4, int kind = 3, int colour = 2) {
        void* slot = TakeSlot<Bullet>(BulletPool);
        if (!slot) return nullptr;
        Bullet* shot = new (slot) Bullet(0, x, y, 0, 0, 0, kind, colour, radius, 0, 0.5);
        shot->UpdateOnScreen();
        return shot;
    }
    // Ice whose first flash is over unless told otherwise.
    static Ice* PlaceIce(float x, float y, int16_t flash = 0) {
        void* slot = TakeSlot<Ice>(IcePool);
        if (!slot) return nullptr;
        Ice* ice = new (slot) Ice(x, y, 0, 3, 2, 20);
        ice->flash = flash;
        ice->onScreen = 1;
        return ice;
    }
};
