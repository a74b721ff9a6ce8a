// A magic circle of a story boss phase. Its touch square runs from (x, y) to
// (x + 32, y + 32), while its images are centred on (x, y).
#pragma once

#include "game/task/CMover.h"

class BossFlag : public CMover {
public:
    // arrowAngle: toward the next flag, -1 for the last flag of a phase.
    BossFlag(float x, float y, int circleFrame, float size, double arrowAngle);
    void Move() override;
    void Draw() override;

    int circleFrame;
    unsigned char touched = 0;
    unsigned char counted = 0;
};
