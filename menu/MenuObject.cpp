#include "menu/MenuObject.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/DxLib.h"
#include "shell/Resources.h"

TaskPool* MenuObjectPool;

namespace {

constexpr int LifeFrames = 455;
constexpr double HalfSide = 24;
constexpr double Degree = std::numbers::pi / 180;

}  // namespace

MenuObject::MenuObject(float x, float y, double speed, double heading, double spin, double spinSpeed)
    : CMover(MenuObjectPool), heading(heading), spin(spin), spinSpeed(spinSpeed), speed(speed) {
    this->x = x;
    this->y = y;
    alive = 1;
    // One draw the title has always taken here; it keeps the sprites' sequence.
    (void)(std::rand() % 50);
}

void MenuObject::Move() {
    x += static_cast<float>(std::cos(heading) * speed);
    y += static_cast<float>(std::sin(heading) * speed);
    ++frame;
    spin += spinSpeed;
    if (frame >= LifeFrames) alive = 0;
}

void MenuObject::Draw() {
    // The width runs through 0 once every 360 frames, so the sprite flips.
    const double w = HalfSide * std::cos((frame % 360) * Degree);
    float cx[4];
    float cy[4];
    const double corner[4] = {spin, spin + 90 * Degree, spin + 180 * Degree, spin - 90 * Degree};
    for (int i = 0; i < 4; ++i) {
        cx[i] = static_cast<float>(x + w * std::cos(corner[i]));
        cy[i] = static_cast<float>(y + HalfSide * std::sin(corner[i]));
    }
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
    // The stage effect sheet holds this picture only during a play; the glow
    // image is the same picture and is kept for the whole run.
    DrawModiGraphF(cx[0], cy[0], cx[1], cy[1], cx[2], cy[2], cx[3], cy[3], GlowImage, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
