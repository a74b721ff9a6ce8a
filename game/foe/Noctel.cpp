#include "game/foe/Noctel.h"

#include "game/GameGlobals.h"

const BossClass Noctel::Class = {Boss::Drift::AxisByAxis, 0.5f, 1, true, 0, {0, 1, 2, 3}, 130, {4, false, false}};

Noctel::Noctel(float x_, float y_, int kind_) : Boss(x_, y_, kind_, Class) {}

void Noctel::Move() {
    RunClassMove(Class, [this] { return Attack(); });
}

void Noctel::Draw() { DrawClass(Class); }

bool Noctel::Attack() {
    if (!BeginAttack(Class)) return false;
    if (frame == 0) ShowPhaseTitle(Class);
    return false;
}
