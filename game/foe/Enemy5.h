// The chaser of the second stage, drawn from the boss sheets' rows 5 to 7.
#pragma once

#include <cstdint>

#include "game/foe/Enemy.h"

class Enemy5 : public Enemy {
public:
    int16_t pattern;
    int16_t colorSet;  // 0..2: BossSheet row 5 + colorSet and the plain-shot colour
    double speedFactor;

    Enemy5(float x, float y, int kind, int colour, int pattern, float radius, int dataIndex);
    void Move() override;
    void Draw() override;
};
