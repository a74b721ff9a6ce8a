// The overlay one boss casts on the player: it shrinks from its start scale
// to its end scale in 80 frames and then follows the player (or the decoy
// the enemies aim at) until EffectPool is cleared.
#pragma once

#include "game/effect/Effect.h"

class Torime : public Effect {
public:
    // On a slot from TakeEffectSlot; at (PlayerWorldX, PlayerWorldY).
    Torime(double startScale, double endScale);
    void Move() override;
    void Draw() override;

    double scale = 0;
    double endScale = 0;
    double scaleStep = 0;  // (start - end) / 80
};

// Reports maker "Torime" (x, y the player's world position, scale the start
// scale, speed the end scale) and makes it when EffectPool has room.
void CreateTorime(double startScale, double endScale);
