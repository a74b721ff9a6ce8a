#include "game/effect/Torime.h"

#include <algorithm>
#include <new>

#include "game/GameGlobals.h"
#include "game/shot/Bullet.h"
#include "game/task/MakeRecord.h"
#include "platform/DxLib.h"

Torime::Torime(double startScale, double endScale_)
    : Effect(PlayerWorldX, PlayerWorldY, 0, 0),
      scale(startScale),
      endScale(endScale_),
      scaleStep((startScale - endScale_) / 80) {}

void Torime::Move() {
    x = PlayerWorldX;
    y = PlayerWorldY;
    ++frame;
    // Stops at the end scale rather than one rounding step past it.
    if (scale > endScale) scale = std::max(scale - scaleStep, endScale);
}

void Torime::Draw() {
    DrawRotaGraphF(static_cast<float>(x - CameraX), static_cast<float>(y - CameraY), scale, 0,
                   StageEffectImageOf(7), TRUE);
}

void CreateTorime(double startScale, double endScale) {
    MakeRecord r;
    r.maker = "Torime";
    r.x = PlayerWorldX;
    r.y = PlayerWorldY;
    r.scale = startScale;
    r.speed = endScale;
    RecordMake(r);
    if (void* slot = TakeEffectSlot()) new (slot) Torime(startScale, endScale);
}
