#include "game/foe/Glimra.h"

#include <cmath>
#include <numbers>

#include "game/GameGlobals.h"
#include "event/IbentSmile.h"
#include "game/shot/BulletFactory.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Degree = Pi / 180;

bool SmileWaiting() {
    bool waiting = false;
    ForEachTask<CMover>(IbentObjectPool, [&](CMover* m) { waiting |= dynamic_cast<IbentSmile*>(m) != nullptr; });
    return waiting;
}

}  // namespace

const BossClass Glimra::Class = {Boss::Drift::AxisByAxis, 0.5f, 0, true, 1, {-1, 0, 1, 2}, 150, {3, true, false}};

Glimra::Glimra(float x_, float y_, int kind_) : Boss(x_, y_, kind_, Class) {}

void Glimra::Move() {
    RunClassMove(Class, [this] { return Attack(); });
}

void Glimra::Draw() { DrawClass(Class); }

void Glimra::Scaled(int type, int param, int kind, int colour, double a, double speed, double turn) {
    CreateBulletScaled(param, colour, kind, &speedFactor, type, x, y, a, turn, speed, 0);
}

bool Glimra::Attack() {
    if (!BeginAttack(Class)) return false;
    if (frame == 0) ShowPhaseTitle(Class);
    switch (BossPhase) {
        case 0: return Phase0();
        case 1: return Phase1();
        case 2: return Phase2();
        default: return Phase3();
    }
}

// Emitters that lay resting shots, straight streams and a ring at three speeds.
bool Glimra::Phase0() {
    const int nd = Nanido;
    if (frame % 400 == 0) {
        // One smile waits for the event after the battle; a pile of them
        // would crowd the event's own actors out of the pool.
        if (!SmileWaiting()) CreateIbentSmile(624, 848);
        static constexpr int Emitters[4] = {4, 5, 6, 8};
        const int n = Emitters[nd];
        for (int i = 0; i < n; ++i)
            CreateBullet(400, 0, 1, 0, x, y, 1, 1, 0, facing + 10 * Degree + i * (2 * Pi / n), 0.5 * Degree, 2, 0);
    }
    if (frame % 200 < 150 && frame % 8 == 0) {
        if (frame % 200 == 0) ringAngle = DirectionToPlayer(x, y);
        static constexpr int Streams[4] = {3, 4, 5, 6};
        const int n = Streams[nd];
        for (int i = 0; i < n; ++i) Scaled(0, 2, 4, 5, ringAngle + i * (2 * Pi / n), 3.5);
    }
    if (frame % 200 == 0) {
        static constexpr int Ring[4] = {18, 20, 25, 30};
        const int n = Ring[nd];
        for (int i = 0; i < n; ++i) {
            const double a = facing + 10 * Degree + i * (2 * Pi / n);
            Scaled(0, 2, 1, 0, a, 2);
            Scaled(0, 2, 1, 0, a + Pi / n, 1.5);
            Scaled(0, 2, 1, 0, a, 1);
        }
    }
    return true;
}

// Rings turning one way, then the other, a widening spiral of resting
// shots, and on hard and lunatic crosses of fans.
bool Glimra::Phase1() {
    const int nd = Nanido;
    const int t = frame % 450;
    if (t < 160) {
        if (frame % 10 == 0) {
            const bool second = t >= 80;
            if (t % 80 == 0) ringAngle = DirectionToPlayer(x, y);
            static constexpr int Ring[4] = {14, 18, 22, 24};
            const int n = Ring[nd];
            const double speed = 1.7 + 0.1 * ((t - (second ? 80 : 0)) / 10);
            for (int i = 0; i < n; ++i)
                CreateBullet(100, 0, 2, 0, x, y, 8, 1, 0, ringAngle + i * (2 * Pi / n), (second ? -Pi : Pi) / 200,
                             speed, 0);
        }
    } else if (t < 280) {
        if (frame % 10 == 0) {
            if (t == 160) ringAngle = DirectionToPlayer(x, y);
            const int w = (t - 160) / 10;
            static constexpr int Arms[4] = {3, 4, 6, 8};
            const int n = Arms[nd];
            auto rest = [&](double r, double a, int kind, int colour) {
                CreateBullet(150, 100, 4, 5, static_cast<float>(x + r * std::cos(a)),
                             static_cast<float>(y + r * std::sin(a)), kind, colour, 100, a + 30 * Degree,
                             -0.3 * Degree, 0, 2.3f);
            };
            for (int i = 0; i < n; ++i) rest(10.0 * w, i * (2 * Pi / n) + w * 10 * Degree, 0, 3);
            for (int i = 0; i < n; ++i) rest(10.0 * (w + 1), i * (2 * Pi / n) + w * 10 * Degree + 15 * Degree, 1, 4);
        }
    } else if (nd >= 2 && t >= 320 && frame % 30 == 0) {
        ringAngle = DirectionToPlayer(x, y);
        for (int r = 0; r < 3; ++r)
            for (int j = 0; j < 3; ++j) Scaled(0, 2, 0, 4, ringAngle + (r - 1) * 90 * Degree + (j - 1) * 5 * Degree, 4);
    }
    return t > 280;
}

// Two spirals of splitting shots turning against each other.
bool Glimra::Phase2() {
    const int t = frame % 600;
    if (t <= 200 && frame % 8 == 0) {
        if (t == 0) ringAngle = DirectionToPlayer(x, y);
        static constexpr int Arms[4] = {5, 6, 8, 10};
        const int n = Arms[Nanido];
        for (int i = 0; i < n; ++i) {
            Scaled(6, 0, 10, 3, ringAngle + i * (2 * Pi / n) + frame * Degree, 2);
            Scaled(6, 1, 10, 0, ringAngle + i * (2 * Pi / n) - frame * Degree + 3 * Degree, 1.2f);
        }
    }
    return t > 200;
}

// Rings and fans of wobbling shots, some dropping shots of their own, and
// rings of large ones.
bool Glimra::Phase3() {
    const int nd = Nanido;
    const int t = frame % 500;
    if (t < 40 && frame % 4 == 0) {
        if (t == 0) ringAngle = DirectionToPlayer(x, y);
        static constexpr int Ring[4] = {8, 12, 16, 20};
        const int n = Ring[nd];
        for (int i = 0; i < n; ++i) Scaled(5, 1, 12, t == 0 ? 0 : 5, ringAngle + i * (2 * Pi / n), 4);
    }
    static constexpr int FanPeriod[4] = {80, 70, 60, 50};
    const int o = FanPeriod[nd];
    if (t >= o && frame % o < 40 && frame % 4 == 0) {
        static constexpr int Fan[4] = {3, 3, 5, 5};
        static constexpr double Speed[4] = {3.0, 3.1, 3.3, 3.5};
        const int c = Fan[nd];
        int colour = 5;
        if (frame % o == 0) {
            ringAngle = DirectionToPlayer(x, y);
            colour = 0;
        }
        // Dropping shots on every difficulty's 80-frame beat, not the fan period.
        const double drops = frame % 80 == 36 ? 1 : 0;
        for (int i = 0; i < c; ++i) Scaled(5, 1, 1, colour, ringAngle + (i - c / 2) * (Pi / c), Speed[nd], drops);
    }
    if (t >= 80 && frame % 80 == 0) {
        static constexpr int Large[4] = {4, 5, 6, 8};
        const int n = Large[nd];
        const double aim = DirectionToPlayer(x, y);
        for (int i = 0; i < n; ++i) Scaled(8, 1, 4, 5, aim + i * (2 * Pi / n), 1.5);
    }
    return true;
}
