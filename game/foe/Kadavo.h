// Boss id 3 of the second stage, its final boss: waiting orbs, contracting
// burst emitters, pulsing orbs, braking rings, paired rings that pause and
// turn apart, and big re-aiming orbs.
#pragma once

#include "game/foe/Boss.h"

class Kadavo : public Boss {
public:
    static const BossClass Class;

    double volleyAngle = 0;  // the facing at the start of a volley, which later parts of it keep

    Kadavo(float x, float y, int kind);
    void Move() override;
    void Draw() override;
    // One frame of attack; true asks the move to drift.
    bool Attack();

private:
    bool ScatteredOrbs(int t);
    bool Emitters(int t);
    bool Rings(int t);
    bool BigOrbs(int t);
    void SparksAtCycleStart(int t);
    void PairedRings(int n, int pauseIn);
};
