// The drifting clouds: DarkEffect and WhiteEffect grow from 0.05 to full size
// in 190 frames, turn in 12-degree steps and flicker; the white one flares in
// its last 150 frames.
#pragma once

#include "game/effect/Effect.h"

class DarkEffect : public Effect {
public:
    // On a slot from TakeEffectSlot.
    DarkEffect(int life, int size, float x, float y, double heading, double speed);
    void Move() override;  // both clouds
    void Draw() override;

    double zoom = 0.05;
    int life = 0;  // frames the cloud lives
    int size = 0;  // scale factor of the image

protected:
    void DrawCloud(int image, int alpha) const;
};

class WhiteEffect : public DarkEffect {
public:
    using DarkEffect::DarkEffect;
    void Draw() override;
};

// Kind 0 makes a DarkEffect, kind 1 a WhiteEffect, any other kind nothing.
// Reports maker "DarkEffect" or "WhiteEffect" (type = kind, param = life,
// scale = size, angle = heading, speed); an unknown kind reports
// "CreateShadeEffect" and takes no slot.
void CreateShadeEffect(int kind, int life, int size, float x, float y, double heading, double speed);
