// Window effects: a look for a whole room, a drift of flakes or a darkened
// night. Unlike every other game object they work in screen pixels.
#pragma once

#include "game/task/CMover.h"

class WindowEffect : public CMover {
public:
    // Linked at the tail of WindowEffectPool.
    WindowEffect(float x, float y, int image, double heading, double speed);

    double speed = 0;    // pixels per frame
    double heading = 0;  // radians, 0 = +x, y grows downward
    int image = 0;       // which flake image, 0 to 2
};

// Lets two flakes fall every 30 frames, one over each half of the view.
class HalvaneWindowEffectCreate : public WindowEffect {
public:
    using WindowEffect::WindowEffect;
    void Move() override;
};

class HalvaneWindowEffect : public WindowEffect {
public:
    HalvaneWindowEffect(float x, float y, double heading, double speed, int image);
    void Move() override;
    void Draw() override;

    float scale = 0;
    double growCap = 0;  // the flake grows while its scale is below growCap + 2
    double wobble = 0;
};

class NightEffect : public WindowEffect {
public:
    using WindowEffect::WindowEffect;
    void Draw() override;
};
