// The ice chain as the plain walk of every ice against every enemy shot: the
// yardstick that the grid of JudgeIceChain must match, pair for pair.
#pragma once

#include "game/player/Ice.h"
#include "game/shot/Bullet.h"
#include "game/task/PlayPools.h"

inline void JudgeIceChainPairLoop() {
    ForEachTask<Ice>(IcePool, [](Ice* ice) {
        if (ice->vanish != 0 || ice->flash != 0) return;
        ForEachTask<Bullet>(BulletPool, [ice](Bullet* shot) {
            if (!shot->onScreen) return;
            const float reach = shot->radius + ice->radius;
            const float dx = shot->x - ice->x, dy = shot->y - ice->y;
            if (!(reach * reach > dx * dx + dy * dy)) return;
            FreezeShot(*shot);
            delete shot;
        });
    });
}
