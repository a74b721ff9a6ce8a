// Effects: short-lived decorations in EffectPool that take part in no hit
// test. Effect itself moves and draws nothing; every effect is one of the
// clouds (ShadeEffect.h), a charge particle (ChargeEffect.h) or the Torime
// overlay (Torime.h). Positions are world pixels.
#pragma once

#include "game/task/CMover.h"

class Effect : public CMover {
public:
    // On a slot from TakeEffectSlot.
    Effect(float x, float y, double heading, double speed);

    double speed = 0;    // pixels per frame along heading (clouds)
    double heading = 0;  // direction of motion (clouds); the image angle of a charge particle
};

// A free slot of EffectPool, or null when it is full. Every effect class fits it.
void* TakeEffectSlot();
