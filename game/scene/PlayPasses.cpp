#include "game/scene/PlayPasses.h"

#include "game/GameGlobals.h"
#include "game/player/Item.h"
#include "game/player/MyShip.h"
#include "game/stage/MapObject.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

void DrawEnemyShadows() {
    ForEachTask<CMover>(EnemyPool, [](CMover* e) {
        if (!e->onScreen) return;
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 50);
        DrawOval(static_cast<int>(e->x - CameraX), static_cast<int>(e->y - CameraY + 24), 10, 6, ColorBlack, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    });
}

void DrawBulletShadows() {
    ForEachTask<CMover>(BulletPool, [](CMover* b) {
        if (!b->onScreen) return;
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 50);
        DrawOval(static_cast<int>(b->x - CameraX), static_cast<int>(b->y - CameraY + 1.5 * b->radius),
                 static_cast<int>(b->radius), static_cast<int>(0.6 * b->radius), ColorBlack, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    });
}

void BlockEnemyBullets() {
    ForEachTask<CMover>(BulletPool, [](CMover* b) {
        if (OverlapsPool(MapObject001Pool, b)) delete b;
    });
}

// A hit deletes the decoy copies, so the next player is read only after Judge.
bool JudgePlayerHit() {
    for (CTask* t = MyShipPool->active->next; t != MyShipPool->active; t = t->next) {
        MyShip* player = static_cast<MyShip*>(t);
        if (player->Judge(BulletPool)) {
            delete player;
            return true;
        }
    }
    return false;
}

// The laser part joins as the lasers land.
bool JudgeLazerHit() { return false; }

bool JudgeItemPickup() {
    ForEachTask<MyShip>(MyShipPool, PickUpItems);
    return false;
}

void DrawPlayerStatus() {
    ForEachTask<MyShip>(MyShipPool, [](MyShip* player) { player->DrawStatus(); });
}
