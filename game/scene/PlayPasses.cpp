#include "game/scene/PlayPasses.h"

#include "game/GameGlobals.h"
#include "game/player/Item.h"
#include "game/player/MyShip.h"
#include "game/shot/Lazer.h"
#include "game/stage/MapObject.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"
#include "shell/SoundEffect.h"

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
    // A room without pushable objects stops no shot: no pass over the shots.
    if (MapObject001Pool->Count() == 0) return;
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

namespace {

// A laser's hit: a fixed loss, less during the hit wait, and nothing for a
// player already dying, who still gets the wait, the sound and the rank cut.
void TakeLazerHit(MyShip* player) {
    if (player->deathWait == 0) {
        player->hp -= player->hitWait == 0 ? 50 : 10;
        if (player->hp <= 0) player->LoseLife();
    }
    player->hitWait = PlayerHitWait;
    SoundEffectRequest[SeHit] = 1;
    if (Nanido != 3) RankGauge = RankGauge * 7 / 10;
}

}  // namespace

// The player is tested where it stands, not at the published aim point,
// which a decoy holds still elsewhere.
bool JudgeLazerHit() {
    ForEachTask<MyShip>(MyShipPool, [](MyShip* player) {
        if (player->jumping || player->index < 0) return;
        const float px = static_cast<float>(player->x + CameraX), py = static_cast<float>(player->y + CameraY);
        for (CTask* t = LazerPool->active->next; t != LazerPool->active; t = t->next) {
            const Lazer* laser = static_cast<const Lazer*>(t);
            if (laser->harmful && laser->HitTest(px, py, player->radius)) {
                TakeLazerHit(player);
                return;
            }
        }
    });
    return false;
}

bool JudgeItemPickup() {
    ForEachTask<MyShip>(MyShipPool, PickUpItems);
    return false;
}

void DrawPlayerStatus() {
    ForEachTask<MyShip>(MyShipPool, [](MyShip* player) { player->DrawStatus(); });
}
