// The phase title a boss puts up at the start of a phase, in SpellCardPool:
// it zooms in from five times its size, waits, then rises to the top of the
// screen and stays until the pool is cleared. Screen pixels.
#pragma once

#include "game/task/CMover.h"

class SpellCardTitle : public CMover {
public:
    // On a slot from TakeSpellCardSlot.
    SpellCardTitle(float x, float y, int set, int titleIndex);
    void Move() override;
    void Draw() override;

    int set = 0;         // the boss's image set, 0..3
    int titleIndex = 0;  // the phase's title in the set, 0..9
    double zoom = 5;
};

// A free slot of SpellCardPool, or null when it is full. The tally fits it too.
void* TakeSpellCardSlot();

// Where the bosses put their titles: right-aligned on the screen's edge.
constexpr float SpellCardTitleX = 640, SpellCardTitleY = 290;

// The title of a phase at (640, 290). Reports maker "SpellCardTitle" (x, y;
// A the set, B the title index) and makes it when SpellCardPool has room.
void CreateSpellCardTitle(int set, int titleIndex);
