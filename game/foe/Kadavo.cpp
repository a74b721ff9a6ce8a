#include "game/foe/Kadavo.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/GameGlobals.h"
#include "game/shot/Bullet.h"
#include "game/shot/BulletFactory.h"
#include "shell/SoundEffect.h"

namespace {

using ByDifficulty = std::array<int, 4>;

constexpr double Pi = std::numbers::pi;

double RandomDegrees() { return Degrees(std::rand() % 360); }

}  // namespace

const BossClass Kadavo::Class = {Boss::Drift::WholeStep, 0.5f, 3, false, 3, {-1, 0, 1, 2}, 130, {2, true, false}};

Kadavo::Kadavo(float x_, float y_, int kind_) : Boss(x_, y_, kind_, Class) {}

void Kadavo::Move() {
    RunClassMove(Class, [this] { return Attack(); });
}

void Kadavo::Draw() { DrawClass(Class); }

bool Kadavo::Attack() {
    if (!BeginAttack(Class)) return false;
    static constexpr std::array<ByDifficulty, 4> Period = {{
        {405, 365, 325, 300},
        {440, 410, 380, 350},
        {400, 350, 325, 300},
        {300, 260, 220, 180},
    }};
    static constexpr std::array<ByDifficulty, 4> Reach = {{
        {180, 180, 180, 180},
        {150, 150, 150, 150},
        {190, 180, 165, 150},
        {150, 150, 150, 150},
    }};
    const int P = Period[BossPhase][Nanido];
    const int t = frame % P;
    if (frame == 0) {
        approachDistance = static_cast<int16_t>(Reach[BossPhase][Nanido]);
        ShowPhaseTitle(Class);
    }
    bool drift = false;
    switch (BossPhase) {
        case 0: drift = ScatteredOrbs(t); break;
        case 1: drift = Emitters(t); break;
        case 2: drift = Rings(t); break;
        default: drift = BigOrbs(t); break;
    }
    if (t == P - 1) approachMode = 1;
    return drift;
}

// Seven bursts of gathering sparks open each cycle; the charge sound only
// opens the phase.
void Kadavo::SparksAtCycleStart(int t) {
    if (t >= 70 || t % 10 != 0) return;
    if (frame == 0) SoundEffectRequest[SeCharge] = 1;
    GatherSparks();
}

// Orbs that wait nearly still, scattered over a square that grows through
// the window, then speed off at the player.
bool Kadavo::ScatteredOrbs(int t) {
    static constexpr ByDifficulty Scattered = {3, 3, 4, 5};
    if (t < 240 && frame % 12 == 0) {
        for (int i = 0; i < Scattered[Nanido]; ++i) {
            const double a = RandomDegrees();
            const double b = RandomDegrees();
            CreateBullet(60, 20, 37, 1, static_cast<float>(x + t * std::cos(b)), static_cast<float>(y + t * std::sin(a)),
                         9, 4, 0, facing, 2.5, 0.05, 2.5);
        }
    }
    if (Nanido < 2 && t >= 150 && frame % 20 == 0) {
        static constexpr std::array<int, 2> Loose = {3, 4};
        for (int i = 0; i < Loose[Nanido]; ++i) {
            const double h = RandomDegrees();
            const double a = RandomDegrees();
            const double b = RandomDegrees();
            // Below t = 200 the offset is negative and the orb lies opposite its angles.
            CreateBullet(30, 20, 37, 1, static_cast<float>(x + (t - 200) * std::cos(b)),
                         static_cast<float>(y + (t - 200) * std::sin(a)), 9, 1, 0, facing + h, 2.5, 0.05, 4);
        }
    }
    if (Nanido >= 2 && t >= 150 && frame % 12 == 0) {
        static constexpr std::array<int, 2> FanShots = {3, 5};
        const int c = FanShots[Nanido - 2];
        const double step = (Pi / 2) / c;
        const double first = facing - (c / 2) * step;
        for (double side : {120.0, -120.0}) {
            const double to = facing + Degrees(side);
            const float px = static_cast<float>(x + 120 * std::cos(to));
            const float py = static_cast<float>(y + 120 * std::sin(to));
            for (int i = 0; i < c; ++i) CreateBullet(0, 20, 37, 1, px, py, 9, 0, 0, first + i * step, 2.5, 1.5, 4.5);
        }
    }
    return t >= 240;
}

// Two contracting burst emitters and a pulsing orb a cycle, the boss standing.
bool Kadavo::Emitters(int t) {
    static constexpr ByDifficulty Distance = {250, 350, 360, 400};
    static constexpr ByDifficulty RingShots = {4, 6, 8, 10};
    SparksAtCycleStart(t);
    if (t == 70) {
        const int r = std::rand() % 50;
        volleyAngle = facing;
        CreateBullet(0, 0, 31, Distance[Nanido], x, static_cast<float>(y + r * std::sin(facing)), 40, 0, 0, facing, 1,
                     0, 110);
    }
    if (t == 100) {
        const int r = std::rand() % 50;
        // The second emitter keeps the first one's direction; only its offset follows the player.
        CreateBullet(1, 1, 31, Distance[Nanido], x, static_cast<float>(y + r * std::sin(facing)), 40, 1, 0,
                     volleyAngle, 1, 0, 80);
        CreateBullet(RingShots[Nanido], 0, 32, 0, x, y, 0, std::rand() % 3, 0, facing, 0, 2, 0);
    }
    return false;
}

// n pairs of shots that pause together pauseIn frames on and then turn apart.
void Kadavo::PairedRings(int n, int pauseIn) {
    for (int i = 0; i < n; ++i) {
        const double a = volleyAngle + i * (2 * Pi / n);
        CreateBullet(pauseIn, 0, 35, 0, x, y, 9, 1, 0, a, 0, 4.5, 0);
        CreateBullet(pauseIn, 0, 35, 1, x, y, 9, 1, 0, a, 0, 4.5, 0);
    }
}

// Braking rings from points about the boss, paired rings, and spraying orbs.
bool Kadavo::Rings(int t) {
    static constexpr ByDifficulty Braking = {20, 25, 30, 35};
    static constexpr ByDifficulty Paired = {8, 10, 12, 16};
    static constexpr ByDifficulty Orbs = {1, 2, 2, 3};
    SparksAtCycleStart(t);
    if (t < 80 && frame % 12 == 0) {
        const int n = Braking[Nanido];
        const double a = RandomDegrees();
        const int d = 50 + std::rand() % 30;
        const float px = static_cast<float>(x + d * std::cos(a));
        const float py = static_cast<float>(y + d * std::sin(a));
        for (int i = 0; i < n; ++i) CreateBullet(0, 15, 34, 1, px, py, 9, 0, 0, a + i * (2 * Pi / n), 2.5, 5, 0.25);
    }
    if (t >= 100 && t < 140 && frame % 5 == 0) {
        if (t == 100) volleyAngle = facing;
        PairedRings(Paired[Nanido], 140 - t);
    }
    if (t == 150 || t == 250)
        for (int i = 0; i < Orbs[Nanido]; ++i) CreateBullet(1, 0, 36, 1, x, y, 0, 0, 0, RandomDegrees(), 2.5, 3, 0);
    return t >= 150;
}

// Paired rings on a period of their own and a wheel of big re-aiming orbs.
bool Kadavo::BigOrbs(int t) {
    static constexpr ByDifficulty RingPeriod = {200, 180, 160, 140};
    static constexpr ByDifficulty Paired = {10, 12, 14, 16};
    static constexpr ByDifficulty Wheel = {14, 16, 20, 24};
    const int u = frame % RingPeriod[Nanido];
    if (u < 40 && frame % 5 == 0) {
        if (u == 0) volleyAngle = facing;
        PairedRings(Paired[Nanido], 40 - u);
    }
    if (t == 0) {
        const int m = Wheel[Nanido];
        for (int i = 0; i < m; ++i) CreateBullet(30, 0, 38, 1, x, y, 0, 0, 0, facing + i * (2 * Pi / m), 3.5, 5, 3.5);
    }
    return true;
}
