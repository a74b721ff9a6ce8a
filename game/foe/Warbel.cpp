#include "game/foe/Warbel.h"

#include <cstdlib>
#include <numbers>

#include "game/GameGlobals.h"
#include "event/IbentSmile.h"
#include "game/effect/Torime.h"
#include "game/shot/BulletFactory.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Degree = Pi / 180;

// Main periods by phase and difficulty.
constexpr int MainPeriod[4][4] = {{400, 370, 350, 300}, {450, 400, 350, 300}, {300, 250, 200, 180}, {300, 250, 200, 180}};
// The birds' drop period (A) in phase 1 and in phases 2 and 3, and the frame their drops start (B).
constexpr int BirdDrop1[4] = {45, 38, 34, 32}, BirdDrop23[4] = {35, 32, 28, 25};
constexpr int BirdRelease[4] = {120, 140, 150, 150};

}  // namespace

const BossClass Warbel::Class = {Boss::Drift::AxisByAxis, 0.5f, 2, false, 3, {0, 1, 2, 3}, 130, {2, false, false}};

Warbel::Warbel(float x_, float y_, int kind_) : Boss(x_, y_, kind_, Class) {}

void Warbel::Move() {
    RunClassMove(Class, [this] { return Attack(); });
}

void Warbel::Draw() { DrawClass(Class); }

void Warbel::Shot(int type, int A, int B, int kind, int colour, double a, double turn, double speed, double accel) {
    CreateBullet(A, B, type, 0, x, y, kind, colour, 0, a, turn, speed, accel);
}

bool Warbel::Attack() {
    if (!BeginAttack(Class)) return false;
    const int nd = Nanido;
    const int P = MainPeriod[BossPhase][nd];
    if (frame == 0) StartPhase();
    switch (BossPhase) {
        case 0: Phase0(P); break;
        case 1: Phase1(P); break;
        case 2: Phase2(P); break;
        default: Phase3(P); break;
    }
    if (frame % P == 0) ++cycleCount;
    // Hard walks up once every 1000 frames, like easy and normal, only sooner.
    const bool approach = nd <= 1 ? frame % 1000 == 999 : nd == 2 ? frame % 1000 == 599 : frame % 600 == 599;
    if (approach) {
        approachMode = 1;
        return false;
    }
    return true;
}

void Warbel::StartPhase() {
    cycleCount = 0;
    approachDistance = 200;
    switch (BossPhase) {
        case 0: CreateIbentSmile(624, 848); break;
        case 1:
            CreateTorime(15, 6);
            CreateIbentSmile(624, 848);
            break;
        case 2: CreateTorime(6, 4); break;
        default: CreateTorime(4, 2.8); break;
    }
    ShowPhaseTitle(Class);
}

// Lines of resting shots at rising speeds, turning 18 degrees from volley to volley.
void Warbel::Spiral(int S, int n) {
    const int c = frame % S;
    if (c < 100 || c >= 200 || frame % 4 != 0) return;
    if (c == 100) volleyAngle = DirectionToPlayer(x, y) + Pi / 2 + 2 * Degree;
    const int k = (c - 100) / 4;
    const double direction = volleyAngle - k * Pi / 10;
    for (int i = 0; i < n; ++i) Shot(16, 40, 100, 1, 0, direction, 0, 3 + i, 3);
}

void Warbel::Phase0(int P) {
    const int nd = Nanido;
    static constexpr int S[4] = {300, 300, 250, 200}, N[4] = {3, 5, 6, 7};
    Spiral(S[nd], N[nd]);
    if (cycleCount % 2 == 1) {
        // On lunatic the fan's offset lies past the main period and never comes.
        static constexpr int Fan[4] = {5, 6, 8, 12};
        if (frame % P == 300) {
            const int m = Fan[nd];
            const double step = (2 * Pi / 3) / m;
            const double a0 = DirectionToPlayer(x, y) - (m / 2) * step;
            for (int i = 0; i < m; ++i) Shot(17, 20, 100, 12, 5, a0 + i * step, 0, 3, 0);
        }
    } else if (frame % P >= 200 && frame % P < 300 && frame % 20 == 0) {
        static constexpr int Aimed[4] = {1, 2, 2, 3};
        for (int i = 0; i < Aimed[nd]; ++i) {
            const int r1 = std::rand() % 15;
            const int r2 = std::rand() % 6;
            Shot(18, 20, 100, 12, 3, DirectionToPlayer(x, y) - 3 * Degree + r2 * Degree, 0, 2 + 0.1 * r1, 0);
        }
    }
}

void Warbel::Phase1(int P) {
    const int nd = Nanido;
    static constexpr int S[4] = {500, 500, 450, 450}, N[4] = {3, 3, 4, 5};
    Spiral(S[nd], N[nd]);
    if (frame % P != 0) return;
    static constexpr int Birds[4] = {4, 5, 6, 8};
    const int m = Birds[nd];
    const double aim = DirectionToPlayer(x, y);
    for (int i = 0; i < m; ++i) Shot(20, BirdDrop1[nd], BirdRelease[nd], 6, 0, aim + Pi + i * Pi / m, 0, 3, 0);
    for (int i = 0; i < m; ++i) Shot(20, BirdDrop1[nd], BirdRelease[nd], 6, 0, aim + Pi - i * Pi / m, 0, 3, 0);
}

void Warbel::Phase2(int P) {
    if (frame % P != 0) return;
    const int nd = Nanido;
    static constexpr int Birds[4] = {2, 3, 4, 5};
    const int m = Birds[nd];
    const double aim = DirectionToPlayer(x, y);
    const int side = cycleCount % 2;
    for (int i = 0; i < m; ++i)
        Shot(21, BirdDrop23[nd], BirdRelease[nd], 6, 0, aim + Pi + 10 * Degree + i * Pi / 2, 140, 3, side);
    for (int i = 0; i < m; ++i)
        Shot(21, BirdDrop23[nd], BirdRelease[nd], 6, 0, aim + Pi - 10 * Degree - i * Pi / 2, 140, 3, side);
}

void Warbel::Phase3(int P) {
    const int nd = Nanido;
    const int side = cycleCount % 2;
    if (frame % P == 0) {
        volleyAngle = DirectionToPlayer(x, y);
        for (int i = 0; i < 8; ++i) Shot(21, BirdDrop23[nd], BirdRelease[nd], 6, 0, volleyAngle + i * Pi / 4, 0, 3, side);
    }
    if (frame % P == 100)
        for (int i = 0; i < 8; ++i)
            Shot(21, BirdDrop23[nd], BirdRelease[nd], 6, 0, volleyAngle + Pi / 8 + i * Pi / 4, 0, 3, side);
}
