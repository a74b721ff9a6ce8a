#include "game/foe/Warbel.h"

#include "game/GameGlobals.h"

const BossClass Warbel::Class = {Boss::Drift::AxisByAxis, 0.5f, 2, false, 3, {0, 1, 2, 3}, 130, {2, false, false}};

Warbel::Warbel(float x_, float y_, int kind_) : Boss(x_, y_, kind_, Class) {}

void Warbel::Move() {
    RunClassMove(Class, [this] { return Attack(); });
}

void Warbel::Draw() { DrawClass(Class); }

bool Warbel::Attack() {
    if (!BeginAttack(Class)) return false;
    if (frame == 0) ShowPhaseTitle(Class);
    return false;
}
