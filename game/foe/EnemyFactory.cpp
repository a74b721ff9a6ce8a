#include "game/foe/EnemyFactory.h"

#include <new>

#include "game/GameGlobals.h"
#include "game/foe/Enemy2.h"
#include "game/foe/Enemy4.h"
#include "game/foe/Enemy5.h"
#include "game/foe/Enemy6.h"

namespace {

template <class T, class... Args>
Enemy* Make(Args... args) {
    void* slot = TakeEnemySlot<T>();
    if (!slot) return nullptr;
    return new (slot) T(args...);
}

}  // namespace

Enemy* CreateEnemy(int dataIndex, int pattern, float x, float y, int kind, int colour, float radius) {
    if (SelectedStage != 1) return Make<Enemy2>(x, y, kind, colour, pattern, radius, dataIndex);
    switch (kind) {
    case 0:
    case 1:
        return Make<Enemy5>(x, y, kind, colour, pattern, radius, dataIndex);
    case 2:
        return Make<Enemy4>(x, y, colour, pattern, radius, dataIndex);
    case 3:
        return Make<Enemy6>(x, y, radius, dataIndex);
    default:
        return nullptr;
    }
}
