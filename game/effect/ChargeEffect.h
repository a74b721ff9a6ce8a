// Glowing particles that fly from one point to another in 30 frames, fast at
// first and slowing to almost nothing, and die on arrival: the decoy's charge
// and the player's death burst, the bosses' sparks.
#pragma once

#include "game/effect/Effect.h"

class ChargeEffect : public Effect {
public:
    // On a slot from TakeEffectSlot.
    ChargeEffect(float x, float y, float targetX, float targetY, double imageAngle, double spin, double scale);
    void Move() override;
    void Draw() override;

    // The 30-frame decelerating move toward the target, and one frame of it:
    // true when its last frame has been taken.
    void StartMoveTo(float targetX, float targetY);
    bool StepMoveTo();

    double scale = 0;
    double spin = 0;  // added to the image angle every frame
    double moveVX = 0, moveVY = 0;
    double moveAX = 0, moveAY = 0;
    int moveLeft = 0;
    int moveOn = 0;
    int moveTotal = 0;
    float moveFromX = 0, moveFromY = 0;
};

// Reports maker "ChargeEffect" (x, y; x2, y2 the target; angle the image
// angle, turn the spin, scale) and makes the particle when EffectPool has room.
void CreateChargeEffect(float x, float y, float targetX, float targetY, double imageAngle, double spin,
                        double scale);

// Four sparks that gather on (x, y) from 100 to 150 pixels around it, one in
// each quarter: what a boss shows between phases. Their random values are
// drawn only while EffectPool has room.
void GatherSparks(float x, float y);

// Four sparks that fly out of (x, y) to 100 to 150 pixels around it: a
// defeated boss's burst. Every random value is drawn, whether or not
// EffectPool has room.
void BurstSparks(float x, float y);

// The same burst for the player's death, whose image angles carry the
// offset 0.0175 where the boss's carry one degree.
void DeathSparks(float x, float y);

// Four sparks that gather on (x, y) from 100 to 150 pixels around it, with
// the random values of the burst in the burst's order: the decoy's charge.
void ChargeSparks(float x, float y);
