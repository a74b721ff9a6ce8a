#include "game/scene/PlayPasses.h"

#include "game/GameGlobals.h"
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

// The player, item and laser parts join as those classes land.
bool JudgePlayerHit() { return false; }
bool JudgeLazerHit() { return false; }
bool JudgeItemPickup() { return false; }
void DrawPlayerStatus() {}
