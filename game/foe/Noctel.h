// Boss 1 of the first stage: fans, wings and random rings of plain shots with a side-step,
// two sweeping lasers, then rings of glows. It never walks up to the player.
#pragma once

#include "game/foe/Boss.h"

class Noctel : public Boss {
public:
    static const BossClass Class;

    double wingAngle = 0;  // the aim of the cycle's wings

    Noctel(float x, float y, int kind);
    void Move() override;
    void Draw() override;

    // One frame of attack; true asks the move to drift toward the player.
    bool Attack();
};
