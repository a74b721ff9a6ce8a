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
};
