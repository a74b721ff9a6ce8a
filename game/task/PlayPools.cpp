#include "game/task/PlayPools.h"

TaskPool* MyShipPool = nullptr;
TaskPool* EnemyPool = nullptr;
TaskPool* BulletPool = nullptr;
TaskPool* MapObjectPool = nullptr;
TaskPool* MoveObjectPool = nullptr;
TaskPool* IbentPool = nullptr;
TaskPool* BossFlagPool = nullptr;
TaskPool* Bullet001Pool = nullptr;
TaskPool* ItemPool = nullptr;
TaskPool* LazerPool = nullptr;
TaskPool* IbentObjectPool = nullptr;
TaskPool* EffectPool = nullptr;
TaskPool* SpellCardPool = nullptr;
TaskPool* CBulletPool = nullptr;
TaskPool* MapObject001Pool = nullptr;
TaskPool* TextIbentPool = nullptr;
TaskPool* WindowEffectPool = nullptr;
TaskPool* IcePool = nullptr;
bool PlayPoolsReleasing = false;

namespace {

struct PoolPlan {
    TaskPool** pool;
    int capacity;
};

const PoolPlan PlayPoolPlans[] = {
    {&MyShipPool, 5},       {&EnemyPool, 30},       {&BulletPool, 6000},     {&MapObjectPool, 200},
    {&MoveObjectPool, 10},  {&IbentPool, 10},       {&BossFlagPool, 10},     {&Bullet001Pool, 30},
    {&ItemPool, 20},        {&LazerPool, 40},       {&IbentObjectPool, 20},  {&EffectPool, 80},
    {&SpellCardPool, 10},   {&CBulletPool, 200},    {&MapObject001Pool, 20}, {&TextIbentPool, 5},
    {&WindowEffectPool, 100},
};

}  // namespace

void CreatePlayPools() {
    for (const PoolPlan& s : PlayPoolPlans) *s.pool = new TaskPool(s.capacity, PlayPoolSlotSize);
}

void ClearPlayPools() {
    // The order of the room change; the players go first.
    TaskPool* const order[] = {MyShipPool,    EnemyPool,      BulletPool,       CBulletPool,   MapObjectPool,
                               MoveObjectPool, Bullet001Pool, ItemPool,         BossFlagPool,  SpellCardPool,
                               EffectPool,     TextIbentPool, WindowEffectPool, MapObject001Pool, IbentPool,
                               LazerPool,      IbentObjectPool, IcePool};
    for (TaskPool* pool : order)
        if (pool) ClearTaskPool(pool);
}

void FreePlayPools() {
    PlayPoolsReleasing = true;
    ClearPlayPools();
    for (const PoolPlan& s : PlayPoolPlans) {
        delete *s.pool;
        *s.pool = nullptr;
    }
    delete IcePool;
    IcePool = nullptr;
    PlayPoolsReleasing = false;
}
