// Play pools, quiet globals and a pass runner for the enemy-shot tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/GameGlobals.h"
#include "game/shot/Bullet.h"
#include "game/shot/BulletFactory.h"
#include "game/task/DrawList.h"
#include "game/task/PlayPools.h"
#include "shell/SoundEffect.h"
#include "support/PlayWorld.h"

class ShotTest : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        RankGauge = 0;
        Nanido = 0;
        PlayerWorldX = 640;
        PlayerWorldY = 640;
        std::srand(1);
    }

    // One frame of the shot pools, in the order of the play scene.
    void RunFrame() {
        RunTaskPool(drawList, BulletPool);
        RunTaskPool(drawList, Bullet001Pool);
        drawList.entries.clear();
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) RunFrame();
    }

    // Runs frames until the object has made `moves` moves in all; it must
    // live that long.
    void RunUntilFrame(const CMover* m, int moves) {
        while (m->frame < moves) RunFrame();
    }

    // The newest object of a pool, or null.
    template <class T = CMover>
    static T* Newest(TaskPool* pool) {
        CTask* last = pool->active->prev;
        return last == pool->active ? nullptr : static_cast<T*>(last);
    }
    // The newest object of a pool, which the maker just called must have made.
    template <class T>
    static T* Made(TaskPool* pool) {
        T* made = Newest<T>(pool);
        EXPECT_NE(made, nullptr);
        return made;
    }

    // Fills BulletPool to its last slot with plain shots that stand still.
    static void FillBulletPool() {
        double factor = 1.0;
        while (!BulletPool->Full()) CreateBulletScaled(0, 0, 3, &factor, 0, 300, 300, 0, 0, 0, 0);
    }

    DrawList drawList;
};
