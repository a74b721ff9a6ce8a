#include "game/shot/Bullet.h"

#include <cmath>
#include <cstdlib>

#include "game/GameGlobals.h"
#include "game/shot/TimedShots.h"
#include "game/stage/MapObject.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {

constexpr double HalfPi = 3.14159265358979323846 / 2;

}  // namespace

bool InsideRoom(float x, float y) { return x >= 16 && x <= 1264 && y >= 16 && y <= 1264; }

const float BulletKindRadius[20] = {24.5f, 6, 0, 8, 8, 14, 12, 15, 5.5f, 2, 3, 8, 10, 100, 20, 100, 100, 5, 100, 100};

float KindRadius(int kind) { return kind >= 0 && kind < 20 ? BulletKindRadius[kind] : 0.0f; }

int BulletImageOf(int kind, int colour) {
    if (kind < 0 || kind >= 20 || colour < 0 || colour >= 10) return -1;
    return BulletImage[kind][colour];
}

int StageEffectImageOf(int index) { return index >= 0 && index < 8 ? StageEffectImage[index] : -1; }

Bullet::Bullet(int param_, float x_, float y_, float turn_, float speed_, float accel_, int kind_, int colour_,
               float radius_, unsigned char bombProof_, double angle_)
    : CMover(BulletPool),
      bombProof(bombProof_),
      kind(kind_),
      colour(colour_),
      turn(turn_),
      speed(speed_),
      accel(accel_),
      startRadius(radius_) {
    param = param_;
    x = x_;
    y = y_;
    angle = angle_;
    alive = 1;
    radius = radius_;
}

Bullet::Bullet(const ShotArgs& s)
    : Bullet(s.param, s.x, s.y, static_cast<float>(s.turn), static_cast<float>(s.speed), static_cast<float>(s.accel),
             s.kind, s.colour, s.radius, s.bombProof, s.angle) {}

bool Bullet::CountDownVanish() {
    if (vanish <= 0) return false;
    if (--vanish <= 0) alive = 0;
    onScreen = 1;
    return true;
}

void Bullet::Advance(double heading) {
    const float a = static_cast<float>(heading);
    x += std::cos(a) * speed;
    y += std::sin(a) * speed;
}

void Bullet::DieOutsideRoomOrOnWall() {
    // The bounds come first so that the wall test only sees points inside the room.
    if (!InsideRoom(x, y) || TouchesMapObject(this)) alive = 0;
}

void Bullet::DieOutsideRoom() {
    if (!InsideRoom(x, y)) alive = 0;
}

void Bullet::Move() {
    RunFrame([](int) {});
}

bool Bullet::DrawStarts() {
    if (vanish > 0) {
        DrawVanish();
        return false;
    }
    return onScreen != 0;
}

void Bullet::DrawImage(int image, double scale, double rotation) const {
    if (image == -1) return;
    DrawRotaGraphF(static_cast<float>(x - CameraX), static_cast<float>(y - CameraY), scale, rotation, image, TRUE,
                   FALSE);
}

void Bullet::Draw() {
    if (DrawStarts()) DrawImage(BulletImageOf(kind, colour), 1.0, angle + HalfPi);
}

void Bullet::DrawVanish() {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, std::rand() % 100 + 100);
    DrawImage(BulletImageOf(1, colour), 0.8 + (VanishFrames - vanish) * 0.03, angle + HalfPi);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

Bullet001::Bullet001(int param_, float x_, float y_, int kind_, int colour_, float radius_, int turnFrames_,
                     int accelFrames_, double angle_, double turnStep_, double speed_, double accelStep_)
    : CMover(Bullet001Pool),
      kind(kind_),
      colour(colour_),
      turnStep(turnStep_),
      speed(speed_),
      accelStep(accelStep_),
      turnFrames(turnFrames_),
      accelFrames(accelFrames_) {
    param = param_;
    x = x_;
    y = y_;
    angle = angle_;
    alive = 1;
    radius = radius_;
}

bool Bullet001::CountDownVanish() {
    if (vanish <= 0) return false;
    if (--vanish <= 0) alive = 0;
    onScreen = 1;
    return true;
}

void Bullet001::Move() {
    if (CountDownVanish()) return;
    const float a = static_cast<float>(angle);
    x += std::cos(a) * speed;
    y += std::sin(a) * speed;
    if (turnFrames > 0) {
        --turnFrames;
        angle += turnStep;
    }
    if (accelFrames > 0) {
        --accelFrames;
        speed += accelStep;
    }
    const int n = frame;
    if (n % 8 == 0) {
        if (void* slot = TakeSlot<Bullet003>(BulletPool))
            new (slot) Bullet003(1, x, y, 1, 10, 0, 200, 200, 2, 250, 0, std::cos(Degrees((n % 360) * 10)), 0, 0,
                                 0.5, 1);
    }
    ++frame;
    if (!InsideRoom(x, y) || TouchesMapObject(this) || n == 399) alive = 0;
}

void Bullet001::Draw() {
    if (vanish > 0) DrawVanish();
}

void Bullet001::DrawVanish() {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, std::rand() % 100 + 100);
    const int image = BulletImageOf(1, colour);
    if (image != -1)
        DrawRotaGraphF(static_cast<float>(x - CameraX), static_cast<float>(y - CameraY),
                       0.8 + (VanishFrames - vanish) * 0.02, angle + HalfPi, image, TRUE, FALSE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
