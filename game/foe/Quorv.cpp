#include "game/foe/Quorv.h"

#include <array>

#include "game/GameGlobals.h"
#include "game/shot/Bullet.h"
#include "game/shot/BulletFactory.h"

const BossClass Quorv::Class = {Boss::Drift::WholeStep, 0.5f, 0, false, 2, {0, -1, -1, -1}, 130, {2, false, false}};

Quorv::Quorv(float x_, float y_, int kind_) : Boss(x_, y_, kind_, Class) {}

void Quorv::Move() {
    RunClassMove(Class, [this] { return Attack(); });
}

void Quorv::Draw() { DrawClass(Class); }

bool Quorv::Attack() {
    if (!BeginAttack(Class) || BossPhase != 0) return false;
    if (frame == 0) ShowPhaseTitle(Class);

    static constexpr std::array<int, 4> Period = {350, 350, 400, 400};
    const int t = frame % Period[Nanido];
    if (t < 30 && frame % 4 == 0) {
        // Later bursts of a window reach higher speeds.
        const double cap = t / 4 + 0.5;
        for (int i = 0; i < 10; ++i) {
            const double a = facing + Degrees(-90 + 18 * i);
            CreateBullet(60, 0, 29, 0, x, y, 4, 0, 0, a, 3, 1.0, cap);
            CreateBullet(60, 1, 29, 0, x, y, 4, 1, 0, a, 3, 1.0, cap);
        }
    }
    if (frame % 500 == 499) approachMode = 1;
    return false;
}
