// Boss 2 of both stages: spirals of resting shots, fans of dropping shots and birds, and a
// shrinking overlay cast on the player.
#pragma once

#include "game/foe/Boss.h"

class Warbel : public Boss {
public:
    static const BossClass Class;

    short cycleCount = 0;    // main periods begun in the phase; only its parity is read
    double volleyAngle = 0;  // base direction of the spiral and of the second ring

    Warbel(float x, float y, int kind);
    void Move() override;
    void Draw() override;

    // One frame of attack; true asks the move to drift toward the player.
    bool Attack();

private:
    void StartPhase();
    void Spiral(int period, int shots);
    void Phase0(int mainPeriod);
    void Phase1(int mainPeriod);
    void Phase2(int mainPeriod);
    void Phase3(int mainPeriod);
    void Shot(int type, int A, int B, int kind, int colour, double angle, double turn, double speed, double accel);
};
