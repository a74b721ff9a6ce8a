// Boss id 0 of the second stage: bursts of accelerating half-fans in its
// first phase; in the others it stands and lets the battle run on.
#pragma once

#include "game/foe/Boss.h"

class Quorv : public Boss {
public:
    static const BossClass Class;

    Quorv(float x, float y, int kind);
    void Move() override;
    void Draw() override;
    // One frame of attack; never asks to drift.
    bool Attack();
};
