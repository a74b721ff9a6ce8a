#include "game/foe/Enemy4.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/GameGlobals.h"
#include "game/foe/OrdinaryAttack.h"
#include "game/shot/Bullet.h"
#include "game/shot/BulletFactory.h"
#include "game/shot/TimedShots.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {
constexpr double Pi = std::numbers::pi;
}

Enemy4::Enemy4(float x_, float y_, int colorSet_, int pattern_, float radius_, int dataIndex_)
    : Enemy(x_, y_, 2, radius_, dataIndex_),
      pattern(static_cast<int16_t>(pattern_)),
      // A colour past the shot images' ten columns takes the first.
      colorSet(static_cast<int16_t>(colorSet_ >= 0 && colorSet_ < 10 ? colorSet_ : 0)),
      speedFactor(SpeedFactor()) {
    for (int i = 0; i < 5; ++i) {
        sparkAge[i] = -1;
        sparkOffsetX[i] = sparkOffsetY[i] = 0;
        sparkScale[i] = 0;
    }
}

void Enemy4::Move() {
    Chase();
    StepSparks();
    ++frame;
}

void Enemy4::Chase() {
    UpdateOnScreen();
    facing = DirectionToPlayer(x, y);
    x += static_cast<float>(std::cos(facing) * 1.2);
    y += static_cast<float>(std::sin(facing) * 1.2);
    Attack();
}

void Enemy4::StepSparks() {
    if (frame % 6 == 0) {
        for (int i = 0; i < 5; ++i) {
            if (sparkAge[i] >= 0) continue;
            int ox = std::rand() % 14 - 7;
            int oy = -(std::rand() % 5);
            sparkOffsetX[i] = static_cast<int16_t>(ox);
            sparkOffsetY[i] = static_cast<int16_t>(oy);
            sparkAge[i] = 0;
            sparkScale[i] = 0.6f;
            break;
        }
    }
    for (int i = 0; i < 5; ++i) {
        if (sparkAge[i] < 0) continue;
        --sparkOffsetY[i];
        sparkScale[i] -= 0.015f;
        if (++sparkAge[i] >= 30) sparkAge[i] = -1;
    }
}

void Enemy4::Attack() {
    if (pattern >= 0 && pattern <= 3) FireOrdinaryPattern(*this, pattern, colorSet, &speedFactor);
    else if (pattern == 4) FireCrosses();
    else if (pattern == 5) FireSideFans();
}

void Enemy4::FireCrosses() {
    static constexpr int P[4] = {15, 10, 15, 10}, W[4] = {1, 2, 3, 3};
    if (frame % 120 >= 80) return;
    const int p = P[Nanido], w = W[Nanido];
    const int r = frame % p;
    auto cross = [&](double turnSign, int colour) {
        for (int j = 0; j < 4; ++j) {
            void* slot = TakeSlot<Bullet033>(BulletPool);
            if (!slot) return;
            new (slot) Bullet033(0, x, y, 4, 5, 0, j * Pi / 2 + turnSign * frame * Pi / 60, 0, 0.5,
                                 1.5 + 0.25 * Nanido, 0, colour);
        }
    };
    if (r < w) cross(1, 0);
    if (r >= p / 2 && r < p / 2 + w) cross(-1, 1);
}

void Enemy4::FireSideFans() {
    static constexpr int N[4] = {3, 3, 5, 7}, P[4] = {100, 70, 60, 50}, Volleys[4] = {5, 5, 8, 10};
    if (frame % 150 >= 100) return;
    const int r = frame % P[Nanido];
    if (r >= 4 * Volleys[Nanido] || r % 4 != 0) return;
    if (frame % 150 == 0) lockedFacing = facing;
    const double l = lockedFacing;
    const int n = N[Nanido];
    const double s = Pi / n;
    const double shotSpeed = 3 + 0.25 * Nanido;
    const float leftX = static_cast<float>(x + 30 * std::cos(l + Pi / 2)),
                leftY = static_cast<float>(y + 30 * std::sin(l + Pi / 2));
    const float rightX = static_cast<float>(x + 30 * std::cos(l - Pi / 2)),
                rightY = static_cast<float>(y + 30 * std::sin(l - Pi / 2));
    for (int i = 0; i < n; ++i) {
        CreateBulletScaled(0, colorSet, 8, &speedFactor, 0, leftX, leftY, l + (n / 2 + 2 - i) * s, 0, shotSpeed, 0);
        CreateBulletScaled(0, colorSet, 8, &speedFactor, 0, rightX, rightY, l - (n / 2 + 2 - i) * s, 0, shotSpeed, 0);
    }
}

void Enemy4::Draw() {
    if (!onScreen || IbentMode) return;
    const float sx = static_cast<float>(x - CameraX), sy = static_cast<float>(y - CameraY);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 150 + std::rand() % 55);
    DrawRotaGraphF(sx, sy, 1.5, 0, YureiSheet[0], TRUE, FALSE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    for (int i = 0; i < 5; ++i) {
        if (sparkAge[i] < 0) continue;
        DrawRotaGraphF(sx + sparkOffsetX[i], sy + sparkOffsetY[i], sparkScale[i], 0, YureiSheet[0], TRUE, FALSE);
        DrawRotaGraphF(sx + sparkOffsetX[i], sy + sparkOffsetY[i], sparkScale[i], 0, YureiSheet[1], TRUE, FALSE);
    }
    DrawRotaGraphF(sx, sy, 1.0, 0, YureiSheet[1], TRUE, FALSE);
}
