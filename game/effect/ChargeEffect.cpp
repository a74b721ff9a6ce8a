#include "game/effect/ChargeEffect.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "game/GameGlobals.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {

constexpr int MoveFrames = 30;
constexpr double Degree = 0.017453292519943334;
constexpr double QuarterTurn = 1.5707963267949;

void Record(float x, float y, float targetX, float targetY, double imageAngle, double spin, double scale) {
    MakeRecord r;
    r.maker = "ChargeEffect";
    r.x = x;
    r.y = y;
    r.x2 = targetX;
    r.y2 = targetY;
    r.angle = imageAngle;
    r.turn = spin;
    r.scale = scale;
    RecordMake(r);
}

}  // namespace

ChargeEffect::ChargeEffect(float x_, float y_, float targetX, float targetY, double imageAngle, double spin_,
                           double scale_)
    : Effect(x_, y_, imageAngle, 0), scale(scale_), spin(spin_) {
    StartMoveTo(targetX, targetY);
}

void ChargeEffect::StartMoveTo(float targetX, float targetY) {
    moveVX = 2.0 * (x - targetX) / MoveFrames;
    moveVY = 2.0 * (y - targetY) / MoveFrames;
    moveAX = 2.0 * (x - targetX) / (MoveFrames * MoveFrames);
    moveAY = 2.0 * (y - targetY) / (MoveFrames * MoveFrames);
    moveFromX = x;
    moveFromY = y;
    moveLeft = moveTotal = MoveFrames;
    moveOn = 1;
}

bool ChargeEffect::StepMoveTo() {
    if (!moveOn) return false;
    const int t = moveTotal - moveLeft;
    --moveLeft;
    x = static_cast<float>(moveFromX - (t * moveVX - t * t * moveAX / 2));
    y = static_cast<float>(moveFromY - (t * moveVY - t * t * moveAY / 2));
    return moveLeft == 0;
}

void ChargeEffect::Move() {
    ++frame;
    heading += spin;
    if (StepMoveTo()) alive = 0;
}

void ChargeEffect::Draw() {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, std::rand() % 60 + 30);
    DrawRotaGraphF(static_cast<float>(x - CameraX), static_cast<float>(y - CameraY), scale, heading, GlowImage,
                   TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void CreateChargeEffect(float x, float y, float targetX, float targetY, double imageAngle, double spin,
                        double scale) {
    Record(x, y, targetX, targetY, imageAngle, spin, scale);
    if (void* slot = TakeEffectSlot()) new (slot) ChargeEffect(x, y, targetX, targetY, imageAngle, spin, scale);
}

void GatherSparks(float x, float y) {
    for (int i = 0; i < 4; ++i) {
        const double a = std::rand() % 90 * Degree + i * QuarterTurn;
        if (EffectPool->Full()) continue;
        const double scale = (std::rand() % 15 + 5) * 0.1;
        const double spin = std::rand() % 10 * Degree;
        const double imageAngle = std::rand() % 360 + Degree;
        const int r1 = std::rand() % 50 + 100;
        const int r2 = std::rand() % 50 + 100;
        CreateChargeEffect(static_cast<float>(x + std::cos(a) * r2), static_cast<float>(y + std::sin(a) * r1), x,
                           y, imageAngle, spin, scale);
    }
}

namespace {

// The player's sparks: every random value is drawn, in one order, whether or
// not EffectPool has room; inward they gather on (x, y), else they fly out.
// The image angle is a whole number of radians plus a small offset.
void PlayerSparks(float x, float y, bool inward, double angleOffset) {
    for (int i = 0; i < 4; ++i) {
        const double a = std::rand() % 90 * Degree + i * QuarterTurn;
        const int lengthX = std::rand() % 50 + 100;
        const int lengthY = std::rand() % 50 + 100;
        const double imageAngle = std::rand() % 360 + angleOffset;
        const double spin = std::rand() % 10 * Degree;
        const double scale = (std::rand() % 15 + 5) * 0.1;
        const float outX = static_cast<float>(x + std::cos(a) * lengthX);
        const float outY = static_cast<float>(y + std::sin(a) * lengthY);
        if (inward)
            CreateChargeEffect(outX, outY, x, y, imageAngle, spin, scale);
        else
            CreateChargeEffect(x, y, outX, outY, imageAngle, spin, scale);
    }
}

}  // namespace

void BurstSparks(float x, float y) { PlayerSparks(x, y, false, Degree); }

void DeathSparks(float x, float y) { PlayerSparks(x, y, false, 0.0175); }

void ChargeSparks(float x, float y) { PlayerSparks(x, y, true, 0.0175); }
