#include "game/effect/ShadeEffect.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "game/GameGlobals.h"
#include "game/shot/Bullet.h"
#include "game/task/MakeRecord.h"
#include "platform/DxLib.h"

DarkEffect::DarkEffect(int life_, int size_, float x_, float y_, double heading_, double speed_)
    : Effect(x_, y_, heading_, speed_), life(life_), size(size_) {}

void DarkEffect::Move() {
    x = static_cast<float>(x + std::cos(heading) * speed);
    y = static_cast<float>(y + std::sin(heading) * speed);
    if (zoom < 1) zoom += 0.005;
    ++frame;
    if (frame > life) alive = 0;
}

void DarkEffect::DrawCloud(int image, int alpha) const {
    constexpr double Pi = 3.14159265358979323846;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    DrawRotaGraphF(static_cast<float>(x - CameraX), static_cast<float>(y - CameraY), size * zoom,
                   (frame % 300 / 10) * 2 * Pi / 30, image, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void DarkEffect::Draw() { DrawCloud(StageEffectImageOf(1), std::rand() % 55 + 120); }

void WhiteEffect::Draw() {
    int alpha = std::rand() % 55 + 150;
    // The flare: past 255 it is simply opaque.
    if (frame >= life - 150) alpha += life - frame;
    DrawCloud(StageEffectImageOf(6), alpha);
}

void CreateShadeEffect(int kind, int life, int size, float x, float y, double heading, double speed) {
    MakeRecord r;
    r.maker = kind == 0 ? "DarkEffect" : kind == 1 ? "WhiteEffect" : "CreateShadeEffect";
    r.type = kind;
    r.param = life;
    r.x = x;
    r.y = y;
    r.angle = heading;
    r.speed = speed;
    r.scale = size;
    RecordMake(r);
    // The kind first: an unknown one must not cost a slot.
    if (kind != 0 && kind != 1) return;
    void* slot = TakeEffectSlot();
    if (!slot) return;
    if (kind == 0) new (slot) DarkEffect(life, size, x, y, heading, speed);
    else new (slot) WhiteEffect(life, size, x, y, heading, speed);
}
