// Boss id 1 of the second stage: square fields its shots bounce back from, a
// drifting circle field that sheds rings, and shots laid out as glyphs.
#pragma once

#include <cstdint>

#include "game/foe/Boss.h"

class Bonzu : public Boss {
public:
    static const BossClass Class;

    double fanAim = 0;      // held for a window of backward fans
    int32_t glyphCount = 0; // glyph volleys fired in the last phase
    double crossAim = 0;    // held for a window of crosses

    Bonzu(float x, float y, int kind);
    void Move() override;
    void Draw() override;
    // One frame of attack; true asks the move to drift.
    bool Attack();

private:
    bool BackwardFans();
    bool HeldFans();
    bool CircleField();
    bool Glyphs();
};
