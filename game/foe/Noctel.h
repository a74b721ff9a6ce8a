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
    // The boss with its dark aura, which no event shows.
    void Draw() override;

    // One frame of attack; true asks the move to drift toward the player.
    bool Attack();

private:
    bool Phase0();
    bool Phase1();
    bool Phase2();
    bool Phase3();
    void Plain(int param, int kind, int colour, double angle, double speed);
    // Six plain shots along one heading, from speed 2 to 4.5.
    void Line(int kind, int colour, double angle);
};
