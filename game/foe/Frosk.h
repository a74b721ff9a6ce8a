// Boss 3 of the first stage: lines and wheels of shots that stop and swing round, resting
// shots that all set off at once, bursting pentagons, and flowers with a spiral.
#pragma once

#include "game/foe/Boss.h"

class Frosk : public Boss {
public:
    static const BossClass Class;

    Frosk(float x, float y, int kind);
    void Move() override;
    void Draw() override;

    // One frame of attack; true asks the move to drift toward the player.
    bool Attack();

private:
    bool Phase0();
    bool Phase1();
    bool Phase2();
    bool Phase3();
    void Plain(float atX, float atY, int kind, int colour, double angle, double speed);
    // The charge: four sparks every tenth frame, the sound at the phase's first.
    void Charge();
};
