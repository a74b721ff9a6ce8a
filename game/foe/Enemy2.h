// The ordinary enemy of the first stage: wanders and chases, or stands and fires.
#pragma once

#include <cstdint>

#include "game/foe/Enemy.h"

class Enemy2 : public Enemy {
public:
    int16_t pattern;
    int16_t moveKind;  // 0 wanders and chases; anything else stands
    int16_t colorSet;  // ZakoSheet sheet and plain-shot colour, 0..3
    double speedFactor;

    Enemy2(float x, float y, int moveKind, int colorSet, int pattern, float radius, int dataIndex);
    void Move() override;
    void Draw() override;

private:
    void Wander();
    void Stand();
    void Attack();
};
