// The ghost of the second stage: chases through walls, trailed by rising sparks.
#pragma once

#include <cstdint>

#include "game/foe/Enemy.h"

class Enemy4 : public Enemy {
public:
    int16_t pattern;
    int16_t sparkAge[5];  // -1 while the spark is free
    int16_t colorSet;     // plain-shot colour, 0..9
    int16_t sparkOffsetX[5];
    int16_t sparkOffsetY[5];
    float sparkScale[5];
    double lockedFacing = 0;  // the axis of the side fans
    double speedFactor;

    Enemy4(float x, float y, int colorSet, int pattern, float radius, int dataIndex);
    void Move() override;
    void Draw() override;

private:
    void Chase();
    void StepSparks();
    void Attack();
    void FireCrosses();
    void FireSideFans();
};
