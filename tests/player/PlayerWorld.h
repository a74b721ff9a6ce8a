// A bare play world for the player's rules: the play pools, fresh play
// state, and builders for the things the player meets.
#pragma once

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/player/Item.h"
#include "game/player/MyShip.h"
#include "game/shot/Bullet.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Input.h"
#include "shell/SoundEffect.h"

// A square wall piece (top-left corner and side) or a round enemy body.
class Block : public CMover {
public:
    Block(TaskPool* pool, float x_, float y_, float size) : CMover(pool) {
        x = x_;
        y = y_;
        radius = size;
        alive = 1;
        onScreen = 1;
    }
};

class PlayerWorld : public ::testing::Test {
protected:
    void SetUp() override {
        headless::UseHeadlessBackend();
        CreatePlayPools();
        SelectedCharacter = 0;
        Nanido = 1;
        ShotMode = 0;
        IbentMode = 0;
        PlayerType = 0;
        Score = 0;
        GrazeCount = 0;
        IcePower = 0;
        RankGauge = 0;
        PhaseTimer = 0;
        GrazeBonus = 0;
        CameraX = 0;
        CameraY = 0;
        SavedHP = 1800;
        SavedBom = 3;
        SavedLives = 1;
        SavedDecoy = 3;
        SavedMapMode = 0;
        std::memset(ItemTaken, 0, sizeof ItemTaken);
        std::memset(PadHoldCount, 0, sizeof PadHoldCount);
        ClearSoundEffectRequests();
    }
    void TearDown() override { FreePlayPools(); }

    static MyShip* MakePlayer(float x, float y) {
        return new (TakeSlot<MyShip>(BulletPool)) MyShip(x, y, 1, 6);
    }
    static MyShip* MakeDecoy(float wx, float wy) {
        return new (TakeSlot<MyShip>(BulletPool)) MyShip(wx, wy, -1, 32);
    }
    // A resting shot at a world point, on screen.
    static Bullet* MakeShot(float wx, float wy, float radius) {
        Bullet* b = new (TakeSlot<Bullet>(BulletPool)) Bullet(0, wx, wy, 0, 0, 0, 1, 0, radius, 0, 0);
        b->onScreen = 1;
        return b;
    }
    static Block* MakeBlock(TaskPool* pool, float wx, float wy, float size) {
        return new (TakeSlot<Block>(pool)) Block(pool, wx, wy, size);
    }
    static Item* MakeItem(float wx, float wy, int kind, int slot) {
        return new (TakeSlot<Item>(ItemPool)) Item(wx, wy, kind, slot);
    }
    // Holds the keys of these slots for one more frame and releases the others.
    static void HoldKeys(const std::vector<int>& slots) {
        int next[PadInputCount] = {};
        for (int s : slots) next[KeyConfigTable[s]] = PadHoldCount[KeyConfigTable[s]] + 1;
        std::memcpy(PadHoldCount, next, sizeof next);
    }
};
