#include "game/foe/Enemy6.h"

#include <cmath>
#include <numbers>

#include "game/GameGlobals.h"
#include "game/shot/BulletFactory.h"
#include "game/shot/DroppingShots.h"
#include "game/shot/Lazer.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"
#include "shell/SoundEffect.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr int Enemy6HP = 50000;
// Rank gauges above this make ring shots that a bomb cannot turn into items.
constexpr int BombProofGauge = 960;

// By difficulty: the fans, their period, the rings, the turning fans and their arc.
constexpr int FanCount[4] = {5, 7, 9, 13};
constexpr int FanPeriod[4] = {80, 70, 60, 50};
constexpr int RingCount[4] = {12, 18, 24, 30};
constexpr int TurningCount[4] = {6, 8, 8, 10};
constexpr double TurningArc[4] = {Pi / 3, Pi / 3, Pi / 2, 2 * Pi / 3};

void Plain(const Enemy6& e, int kind, int colour, double angle, double speed) {
    CreateBulletScaled(0, colour, kind, &e.speedFactor, 0, e.x, e.y, angle, 0, speed, 0);
}

// Three layers of the same fan around the aim, each a little faster.
void LayeredFan(const Enemy6& e, double spacing) {
    const int n = FanCount[Nanido];
    const float aim = DirectionToPlayer(e.x, e.y);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < n; ++i) Plain(e, 5, j, aim + (i - n / 2) * spacing, 3 + 0.25 * Nanido + 0.25 * j);
}

void FireLazer(const Enemy6& e, double angle, double sweep) {
    MakeLazer001(e.x, e.y, angle, 5, 1200, 1, e.x, e.y, 200, sweep);
    SoundEffectRequest[SeLazer] = 1;
}

}  // namespace

Enemy6::Enemy6(float x_, float y_, float radius_, int dataIndex_)
    : Enemy(x_, y_, 3, radius_, dataIndex_), speedFactor(SpeedFactor()) {
    hp = maxHp = Enemy6HP;
}

void Enemy6::Move() {
    Chase();
    ++frame;
}

void Enemy6::Chase() {
    UpdateOnScreen();
    facing = DirectionToPlayer(x, y);
    if (!stopped) {
        x += static_cast<float>(std::cos(facing) * 1.2);
        y += static_cast<float>(std::sin(facing) * 1.2);
    }
    active = 1;
    Attack();
}

void Enemy6::Attack() {
    const int f = frame, t = frame % Enemy6Cycle, nd = Nanido;
    const int P = FanPeriod[nd];
    if (t < 250 && f % P == 0) {
        stopped = 0;
        LayeredFan(*this, (2 * Pi / 3) / FanCount[nd]);
    }
    if (t < 250 && f % P == P / 2) LayeredFan(*this, Pi / FanCount[nd]);
    if (t == 250) stopped = 0;
    if (t >= 250 && t < 500 && f % 40 == 0) {
        const int c = (f % 80) / 40 + 1;
        const int m = RingCount[nd];
        const unsigned char bombProof = RankGauge > BombProofGauge ? 1 : 0;
        for (int q = 0; q < m; ++q) {
            MakeBullet005(1, x, y, 8, facing + q * 2 * Pi / m, 0, 4 * speedFactor, 0, bombProof, c, 11);
            SoundEffectRequest[SeEnemyShot] = 1;
        }
    }
    if (t >= 500 && t < 1300 && f % 30 == 0) {
        // Symmetric about the x axis, opening a quarter degree a frame.
        const double r = (f % 720) * Pi / 720;
        const int k = TurningCount[nd];
        const double s = TurningArc[nd] / k;
        for (int j = 0; j < 3; ++j) {
            const double speed = 3 + 0.25 * nd + 0.5 * j;
            for (int i = 0; i < k; ++i) Plain(*this, 0, j, r + (i - k / 2) * s, speed);
            for (int i = 0; i < k; ++i) Plain(*this, 0, j, -r + (i - k / 2) * s, speed);
        }
    }
    if (t >= 500 && t < 800 && f % 100 == 0) {
        stopped = 1;
        FireLazer(*this, DirectionToPlayer(x, y) + 2 * Pi / 3, -Pi);
    }
    if (t >= 900 && t < 1100 && f % 100 == 0) FireLazer(*this, DirectionToPlayer(x, y) - 2 * Pi / 3, Pi);
    if (t == 1300) stopped = 0;
}

void Enemy6::Draw() {
    if (!onScreen || IbentMode) return;
    if (active) imageIndex = GetMukiFrameToPlayer() + (frame % 64) / 16;
    if (imageIndex < 0 || imageIndex >= 32) return;
    DrawRotaGraphF(static_cast<float>(x - CameraX), static_cast<float>(y - CameraY), 1.0, 0, BossSheet[8][imageIndex],
                   TRUE, FALSE);
}
