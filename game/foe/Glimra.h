// Boss 0 of the first stage: rings of emitters, turning and resting shots, twin spirals
// of splitting shots and rings of wobbling ones. It never walks up to the player.
#pragma once

#include "game/foe/Boss.h"

class Glimra : public Boss {
public:
    static const BossClass Class;

    double ringAngle = 0;  // the aim stored as a volley window opens

    Glimra(float x, float y, int kind);
    void Move() override;
    void Draw() override;

    // One frame of attack; true asks the move to drift toward the player.
    bool Attack();

private:
    bool Phase0();
    bool Phase1();
    bool Phase2();
    bool Phase3();
    // CreateBulletScaled from the boss with its own speed factor.
    void Scaled(int type, int param, int kind, int colour, double angle, double speed, double turn = 0);
};
