#include "game/foe/Frosk.h"

#include "game/GameGlobals.h"

const BossClass Frosk::Class = {Boss::Drift::WholeStep, 0.5f, 3, false, 2, {0, 1, 2, 3}, 130, {2, false, false}};

Frosk::Frosk(float x_, float y_, int kind_) : Boss(x_, y_, kind_, Class) {}

void Frosk::Move() {
    RunClassMove(Class, [this] { return Attack(); });
}

void Frosk::Draw() { DrawClass(Class); }

bool Frosk::Attack() {
    if (!BeginAttack(Class)) return false;
    if (frame == 0) ShowPhaseTitle(Class);
    return false;
}
