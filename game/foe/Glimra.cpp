#include "game/foe/Glimra.h"

#include "game/GameGlobals.h"

const BossClass Glimra::Class = {Boss::Drift::AxisByAxis, 0.5f, 0, true, 1, {-1, 0, 1, 2}, 150, {3, true, false}};

Glimra::Glimra(float x_, float y_, int kind_) : Boss(x_, y_, kind_, Class) {}

void Glimra::Move() {
    RunClassMove(Class, [this] { return Attack(); });
}

void Glimra::Draw() { DrawClass(Class); }

bool Glimra::Attack() {
    if (!BeginAttack(Class)) return false;
    if (frame == 0) ShowPhaseTitle(Class);
    return false;
}
