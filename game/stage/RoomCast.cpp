// The stage's work on the room's players, enemies and items.
#include "game/stage/RoomCast.h"

#include "game/GameGlobals.h"
#include "game/foe/Boss.h"
#include "game/foe/EnemyFactory.h"
#include "game/player/Item.h"
#include "game/player/MyShip.h"
#include "game/stage/MoveObject.h"
#include "game/stage/Stage.h"
#include "game/task/PlayPools.h"

void Stage::CreatePlayer(float screenX, float screenY) {
    if (void* s = TakeSlot<MyShip>(BulletPool)) new (s) MyShip(screenX, screenY, 1, 6);
}

void Stage::CarryPlayerValues() {
    ForEachTask<MyShip>(MyShipPool, [](MyShip* p) {
        if (p->index < 0) return;
        SavedHP = static_cast<int>(p->hp);
        SavedBom = p->bom;
        SavedLives = static_cast<short>(p->lives);
        SavedDecoy = p->decoyStock;
    });
}

MoveObject* Stage::FindTakenExit() const {
    MoveObject* taken = nullptr;
    ForEachTask<MyShip>(MyShipPool, [&taken](MyShip* p) {
        if (taken || p->jumping || p->index < 0 || p->deathWait > 0) return;
        ForEachTask<MoveObject>(MoveObjectPool, [&taken, p](MoveObject* exit) {
            if (taken) return;
            const double ex = exit->x - CameraX;
            const double ey = exit->y - CameraY;
            if (p->x + 8 >= ex && p->x - 8 <= ex + exit->width && p->y + 8 >= ey && p->y - 8 <= ey + exit->height)
                taken = exit;
        });
    });
    return taken;
}

void Stage::SetEnemyHP(int hp) {
    ForEachTask<Enemy>(EnemyPool, [hp](Enemy* e) { e->hp = e->maxHp = hp; });
}

void Stage::ActivateEnemies() {
    ForEachTask<Enemy>(EnemyPool, [](Enemy* e) { e->active = 1; });
}

void PlaceBoss(float x, float y, int bossId) { CreateBoss(x, y, bossId); }

void PlaceEnemy(int index, int pattern, float x, float y, int kind, int colour) {
    CreateEnemy(index, pattern, x, y, kind, colour, 16);
}

void PlaceItem(float x, float y, int kind, int slot) {
    if (void* s = TakeSlot<Item>(ItemPool)) new (s) Item(x, y, kind, slot);
}
