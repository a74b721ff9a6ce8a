// The bonus tally after a boss phase, in SpellCardPool: four lines slide in
// (spell, time, special, graze), the graze and special bonuses fold into the
// spell line, the sum is multiplied by the time-bonus percentage and paid
// into Score 1000 points a frame, and after 79 frames the lines slide out.
// Screen pixels.
#pragma once

#include "game/task/CMover.h"

class ScorePlusEffect : public CMover {
public:
    // On a slot from TakeSpellCardSlot; takes the phase's three bonus pools.
    ScorePlusEffect(float x, float y, int percent);
    // Removed before it has paid everything (a pool clear at a phase end or a
    // room change), it pays the rest at once; the play scene's release pays nothing.
    ~ScorePlusEffect() override;
    void Move() override;
    void Draw() override;

    // What is still to be paid into Score.
    int Unpaid() const;

    float lineOffset[4];  // spell, time, special, graze
    float slideStep = 250.0f / 30;
    float startOffset = 250;
    int total = 0;  // the spell line: the sum, then what is left to pay
    int percent = 0;
    int special = 0;
    int graze = 0;
    int shownSpecial = 0;
    int shownGraze = 0;
    int hold = 0;  // 0 before the multiplier; 80 after the last payment, counting down
    unsigned char linesIn = 0;

private:
    void SlideIn();
    void Tally();
    void SlideOut();
};

// Where the boss battle puts the tally.
constexpr float ScorePlusX = 410, ScorePlusY = 435;

// Reports maker "ScorePlusEffect" (x, y; param the percentage) and makes it
// when SpellCardPool has room.
void CreateScorePlusEffect(float x, float y, int percent);
