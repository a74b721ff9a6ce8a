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
#include "support/PlayWorld.h"

class PlayerWorld : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        SelectedCharacter = 0;
        Nanido = 1;
        PlayerType = 0;
        GrazeCount = 0;
        RankGauge = 0;
        PhaseTimer = 0;
        GrazeBonus = 0;
        SavedHP = 1800;
        SavedBom = 3;
        SavedLives = 1;
        SavedDecoy = 3;
        SavedMapMode = 0;
        std::memset(ItemTaken, 0, sizeof ItemTaken);
        std::memset(PadHoldCount, 0, sizeof PadHoldCount);
    }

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
