// CreateBoss: the class of a boss row by the selected stage and the boss id.
#include <new>

#include "game/GameGlobals.h"
#include "game/foe/Boss.h"
#include "game/foe/Bonzu.h"
#include "game/foe/Frosk.h"
#include "game/foe/Glimra.h"
#include "game/foe/Kadavo.h"
#include "game/foe/Noctel.h"
#include "game/foe/Quorv.h"
#include "game/foe/Warbel.h"

namespace {

using BossMaker = void (*)(float x, float y);

template <class T>
void Make(float x, float y) {
    if (void* slot = TakeEnemySlot<T>()) new (slot) T(x, y, 32);
}

// By stage (row 1 the second stage, row 0 every other stage value) and boss
// id.
constexpr BossMaker Makers[2][4] = {
    {Make<Glimra>, Make<Noctel>, Make<Warbel>, Make<Frosk>},
    {Make<Quorv>, Make<Bonzu>, Make<Warbel>, Make<Kadavo>},
};

}  // namespace

void CreateBoss(float x, float y, int bossId) {
    if (bossId < 0 || bossId > 3) return;
    Makers[SelectedStage == 1 ? 1 : 0][bossId](x, y);
}
