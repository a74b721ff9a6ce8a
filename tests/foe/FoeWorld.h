// A room without a stage: the play pools, the shared globals at known values
// and helpers to place the player, walls and shots.
#pragma once

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/foe/Enemy.h"
#include "game/player/MyShip.h"
#include "game/shot/Bullet.h"
#include "game/stage/Stage.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Resources.h"
#include "shell/SoundEffect.h"
#include "support/PlayWorld.h"

// What one frame of an enemy fired.
struct Shot {
    int frame;
    int kind, colour;
    double angle, speed;
    float x, y;
    bool ring;  // a Bullet011 rather than a plain shot
};

class FoeWorld : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        CurrentStage = nullptr;
        SelectedStage = 0;
        Nanido = 0;
        RankGauge = 800;  // a speed factor of exactly 1
        PlayerWorldX = PlayerWorldY = 0;
        PhaseTransitionTimer = 0;
        BossPhase = 0;
        BossPhaseCount = 4;
        BossPhaseHP = 0;
        BossHPOut = 0;
        CurrentRoomRow = CurrentRoomColumn = 0;
        std::memset(KilledEnemies, 0, sizeof KilledEnemies);
    }

    // The player standing at a world point, with the camera left where it is.
    MyShip* PlacePlayer(float worldX, float worldY) {
        void* slot = TakeSlot<MyShip>(BulletPool);
        MyShip* ship = new (slot) MyShip(static_cast<float>(worldX - CameraX), static_cast<float>(worldY - CameraY), 1, 6);
        PlayerWorldX = worldX;
        PlayerWorldY = worldY;
        return ship;
    }

    // Runs the enemy's Move for frames frames, keeping what each frame fired
    // and clearing the shots afterwards.
    std::vector<Shot> Run(Enemy* e, int frames) {
        std::vector<Shot> shots;
        for (int f = 0; f < frames; ++f) {
            e->Move();
            ForEachTask<Bullet>(BulletPool, [&](Bullet* b) {
                shots.push_back({f, b->kind, b->colour, b->angle, b->speed, b->x, b->y, IsRing(b)});
            });
            ClearTaskPool(BulletPool);
        }
        return shots;
    }

    static bool IsRing(Bullet* b);
};
