// The heavy enemy of the second stage: instead of a pattern it runs one
// programme of 1500 frames over and over, walking and firing fans, then
// rings, then standing to fire turning fans and five sweeping lasers.
#pragma once

#include "game/foe/Enemy.h"

class Enemy6 : public Enemy {
public:
    unsigned char stopped = 1;  // while set it does not walk; the programme sets it
    double speedFactor;

    Enemy6(float x, float y, float radius, int dataIndex);
    void Move() override;
    void Draw() override;

    void Chase();
    // One frame of the programme, taken from frame alone.
    void Attack();
};

// The length of the programme in frames.
constexpr int Enemy6Cycle = 1500;
