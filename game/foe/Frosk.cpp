#include "game/foe/Frosk.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/GameGlobals.h"
#include "game/effect/ShadeEffect.h"
#include "game/shot/BulletFactory.h"
#include "shell/SoundEffect.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Degree = Pi / 180;

}  // namespace

const BossClass Frosk::Class = {Boss::Drift::WholeStep, 0.5f, 3, false, 2, {0, 1, 2, 3}, 130, {2, false, false}};

Frosk::Frosk(float x_, float y_, int kind_) : Boss(x_, y_, kind_, Class) {}

void Frosk::Move() {
    RunClassMove(Class, [this] { return Attack(); });
}

void Frosk::Draw() { DrawClass(Class); }

void Frosk::Plain(float atX, float atY, int kind, int colour, double a, double speed) {
    CreateBulletScaled(0, colour, kind, &speedFactor, 0, atX, atY, a, 0, speed, 0);
}

void Frosk::Charge() {
    if (frame % 10 != 0) return;
    if (frame == 0) SoundEffectRequest[SeCharge] = 1;
    GatherSparks();
}

bool Frosk::Attack() {
    if (!BeginAttack(Class)) return false;
    if (frame == 0) ShowPhaseTitle(Class);
    switch (BossPhase) {
        case 0: return Phase0();
        case 1: return Phase1();
        case 2: return Phase2();
        default: return Phase3();
    }
}

// Lines and wheels of shots that stop one after another and swing round, an
// aimed fan, and a walk up to the player every 500 frames. Frosk stands.
bool Frosk::Phase0() {
    const int nd = Nanido;
    const double aim = facing;
    const int c = frame % 1000;
    if (c < 300 && frame % 50 == 0) {
        static constexpr int Line[4] = {8, 12, 15, 20};
        const int n = Line[nd];
        for (int i = 0; i < n; ++i)
            CreateBullet((120 / n) * (n - i), 1, 12, 0, x, y, 8, 1, 0, aim + 80 * Degree, -90 * Degree, 5.5, 2.5);
        for (int i = 0; i < n; ++i)
            CreateBullet((120 / n) * (n - i), 0, 12, 0, x, y, 8, 1, 0, aim - 80 * Degree, 90 * Degree, 5.5, 2.5);
    }
    if (c >= 500 && frame % 100 == 0) {
        static constexpr int Spokes[4] = {5, 6, 8, 10};
        const int m = Spokes[nd];
        const int q = (c - 500) / 100;
        const bool clockwise = frame % 200 == 0;
        for (int j = 0; j < 10; ++j) {
            for (int i = 0; i < m; ++i) {
                const double swing = 30 * std::cos((i * 360.0 / m + 10 * j) * Degree) + 5 * q;
                if (clockwise)
                    CreateBullet((120 / m) * (m - i), 1, 12, 0, x, y, 8, 1, 0, aim + (98 + 36 * j) * Degree,
                                 swing * Degree, 5.5, 1.5);
                else
                    CreateBullet((120 / m) * (m - i), 0, 12, 0, x, y, 8, 1, 0, aim + (-62 + 36 * j) * Degree,
                                 -swing * Degree, 5.5, 1.5);
            }
        }
    }
    if (frame % 100 == 50) {
        static constexpr int Fan[4] = {3, 5, 7, 9};
        const int p = Fan[nd];
        const double step = 180.0 / p * Degree;
        for (int i = 0; i < p; ++i) Plain(x, y, 1, 4, aim - (p / 2) * step + i * step, 3);
    }
    if (frame % 500 == 499) approachMode = 1;
    return false;
}

// Resting shots that all stop together and set off 300 frames later, then
// five lines of plain shots.
bool Frosk::Phase1() {
    const int nd = Nanido;
    const double aim = facing;
    const int t = frame % 850;
    if (t < 70) Charge();
    static constexpr int Pace[4] = {11, 9, 7, 6};
    const int P = Pace[nd];
    if (t >= 70 && t < 370 && frame % P == 0) {
        static constexpr int Count[4] = {4, 6, 8, 10};
        const int c = Count[nd];
        const int k = t / P;
        // A heading the shot takes as it sets off, not a turn.
        const double later = 360 * std::cos(10 * (t % 36) * Degree);
        for (int i = 0; i < c; ++i)
            CreateBullet(370 - t, 1, 13, 0, x, y, 1, (k + i) % 6, 0, aim + (90 * i + std::rand() % 90) * Degree,
                         later * Degree, 2.0 + 0.8 * ((k + i) % 4), 2.0);
    }
    if (t >= 360 && t < 570 && frame % 30 == 0) {
        static constexpr int Line[4] = {5, 6, 8, 10};
        const int q = Line[nd];
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < q; ++i) Plain(x, y, 1, 4, aim + (-72 + 36 * j) * Degree, 4.0 + 0.2 * i);
    }
    return true;
}

// After a charge, pentagons that rest and burst, and from normal on a slow ring.
bool Frosk::Phase2() {
    const int nd = Nanido;
    if (frame < 70) {
        Charge();
        return true;
    }
    if (nd >= 1) {
        static constexpr int RingPeriod[3] = {450, 350, 250}, Ring[3] = {10, 14, 18};
        const int R = RingPeriod[nd - 1];
        if (frame % R == R - 1) {
            const int r = Ring[nd - 1];
            for (int i = 0; i < r; ++i) Plain(x, y, 8, 0, facing - Pi + i * (2 * Pi / r), 0.5);
        }
    }
    static constexpr int Pace[4] = {10, 8, 6, 5}, Base[4] = {190, 140, 120, 100};
    const int Q = Pace[nd];
    if (frame % Q == 0) {
        const int v = frame / Q;
        const int burst = Base[nd] + static_cast<int>(60 * std::sin((v % 180) * Degree));
        for (int i = 0; i < 5; ++i)
            CreateBullet(burst, 0, 14, 0, x, y, 1, 2, 0, (3 * v - 144 + 72 * i) * Degree, 0, 2.0, 0);
    }
    return true;
}

// A white cloud, rising flowers and a spiral of plain shots.
bool Frosk::Phase3() {
    const int nd = Nanido;
    if (frame % 500 == 0) CreateShadeEffect(1, 400, 6, x, y, 0, 0);
    if (frame % 500 == 100) {
        static constexpr int Count[4] = {5, 6, 8, 10}, Radius[4] = {160, 220, 250, 300};
        const int c = Count[nd];
        const int R = Radius[nd];
        for (int i = 0; i < c; ++i) {
            const double a = (180.0 / c + i * 360.0 / c) * Degree;
            CreateBullet(5, i / 5, 15, 0, static_cast<float>(x + R * std::cos(a)), static_cast<float>(y + R * std::sin(a)),
                         1, 2, 0, a, 0, 0, 0);
        }
    }
    static constexpr int Pace[4] = {20, 15, 8, 6}, Arms[4] = {3, 4, 5, 6};
    const int Q = Pace[nd];
    if (frame % Q == 0) {
        const int s = Arms[nd];
        const int v = frame / Q;
        for (int i = 0; i < s; ++i) {
            const double a1 = (180 * std::cos(10 * v * Degree) + i * 360.0 / s) * Degree;
            const double a2 = (180 * std::cos(20 * v * Degree) + i * 360.0 / s) * Degree;
            Plain(static_cast<float>(x + 30 * std::cos(a1)), static_cast<float>(y + 30 * std::sin(a1)), 6, 2, a1,
                  4.0 + 0.2 * i);
            // Placed by one angle and sent along the other's mirror.
            if (nd >= 1)
                Plain(static_cast<float>(x + 30 * std::cos(-a2)), static_cast<float>(y + 30 * std::sin(-a2)), 6, 1, -a1,
                      4.0 + 0.2 * i);
        }
    }
    return true;
}
