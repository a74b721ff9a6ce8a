#include "game/foe/Noctel.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/GameGlobals.h"
#include "game/effect/ShadeEffect.h"
#include "game/shot/BulletFactory.h"
#include "game/shot/Lazer.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"
#include "shell/SoundEffect.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Degree = Pi / 180;

}  // namespace

const BossClass Noctel::Class = {Boss::Drift::AxisByAxis, 0.5f, 1, true, 0, {0, 1, 2, 3}, 130, {4, false, false}};

Noctel::Noctel(float x_, float y_, int kind_) : Boss(x_, y_, kind_, Class) {}

void Noctel::Move() {
    RunClassMove(Class, [this] { return Attack(); });
}

void Noctel::Draw() {
    DrawBossSprite(Class.sheetRow, frame);
    if (!IbentMode) {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 220 + std::rand() % 35);
        DrawRotaGraphF(static_cast<float>(x - CameraX), static_cast<float>(y - CameraY), 0.4, 0, StageEffectImage[4],
                       TRUE, FALSE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    if (defeatBurstTimer > 0) SpawnDefeatBurst();
}

void Noctel::Plain(int param, int kind, int colour, double a, double speed) {
    CreateBulletScaled(param, colour, kind, &speedFactor, 0, x, y, a, 0, speed, 0);
}

void Noctel::Line(int kind, int colour, double a) {
    for (int s = 0; s < 6; ++s) Plain(2, kind, colour, a, 2 + 0.5 * s);
}

bool Noctel::Attack() {
    if (!BeginAttack(Class)) return false;
    if (frame == 0 && BossPhase == 0) SoundEffectRequest[SeSpellCard] = 1;
    if (frame == 0) ShowPhaseTitle(Class);
    switch (BossPhase) {
        case 0: return Phase0();
        case 1: return Phase1();
        case 2: return Phase2();
        default: return Phase3();
    }
}

// An 800-frame programme: fans and a side-step, wings, random rings and aimed
// fans, with sparks and clouds on a 600-frame beat.
bool Noctel::Phase0() {
    const int nd = Nanido;
    const int t = frame % 800;
    const int u = frame % 600;
    if (t < 150 && frame % 30 == 0) {
        static constexpr int Lines[4] = {1, 2, 3, 5}, Large[4] = {5, 7, 9, 11};
        const int m = Lines[nd];
        const int lines = t == 120 ? Large[nd] : m;
        // The large fan starts from the small one's first line, so it leans one way.
        const double first = -(m / 2) * 12 * Degree;
        const double aim = DirectionToPlayer(x, y);
        for (int i = 0; i < lines; ++i) Line(1, 0, aim + first + i * 12 * Degree);
    }
    if (t < 100) {
        if (t == 0) {
            const int ry = std::rand() % 100;
            const int rx = std::rand() % 100;
            MoveSet(x + rx, y + ry, 100);
        }
        MoveRun();
    }
    if (u >= 200 && u < 270 && frame % 10 == 0) {
        GatherSparks();
        if (u == 200) SoundEffectRequest[SeCharge] = 1;
    }
    if (u == 300)
        for (int i = 0; i < 8; ++i) CreateShadeEffect(0, 800, 5, x, y, i * 45 * Degree, 2);
    static constexpr int WingPace[4] = {5, 4, 3, 2};
    const int q = WingPace[nd];
    if (t == 200) wingAngle = DirectionToPlayer(x, y);
    if (t >= 200 && t < 332 && frame % q == 0) {
        const int s = t - 200;
        const int k = s / q;
        auto spread = [](int step) { return (2 * Pi / 3) * std::cos(step * 5 * Degree + 10 * Degree); };
        if (s <= 71) {
            const double d = spread(k);
            for (int n = 0; n < 5; ++n) {
                Plain(2, 1, 4, wingAngle - d, 3.5 - 0.05 * k);
                Plain(2, 1, 4, wingAngle + d, 3.5 - 0.05 * k);
            }
        }
        if (s >= 30 && s <= 101) {
            const int k1 = k - 15;
            const double d = spread(k1);
            for (int n = 0; n < 5; ++n) {
                Plain(2, 1, 4, wingAngle - d, 4 - 0.09 * k1);
                Plain(2, 1, 4, wingAngle + d, 4 - 0.05 * k1);
            }
        }
        if (s >= 60) {
            const int k2 = k - 30;
            const double d = spread(k2);
            for (int n = 0; n < 5; ++n) {
                Plain(2, 1, 4, wingAngle - d, 4.5 - 0.05 * k2);
                Plain(2, 1, 4, wingAngle + d, 4.5 - 0.05 * k2);
            }
        }
    }
    if (t >= 450 && t < 550 && frame % 30 == 0) {
        static constexpr int Ring[4] = {5, 8, 12, 15};
        const int n = Ring[nd];
        const int w = (t - 450) / 30;
        for (int r = 0; r < 3; ++r) {
            const double speed = w + 2 + 0.3 * r;
            for (int i = 0; i < n; ++i) {
                Plain(2, 1, 1, i * (2 * Pi / n) + (std::rand() % 360) * Degree, speed);
                Plain(2, 10, 0, i * (2 * Pi / n) + (std::rand() % 360) * Degree, speed);
            }
        }
    }
    if (t >= 640 && frame % 60 == 0) {
        const double aim = DirectionToPlayer(x, y);
        for (int j = -1; j <= 1; ++j) Line(3, 3, aim + j * 20 * Degree);
    }
    return t >= 332;
}

// Clouds from behind the boss, fans to both sides and two sweeping lasers.
bool Noctel::Phase1() {
    if (frame % 100 == 0) {
        const double a = DirectionToPlayer(x, y) + Pi / 2;
        const float fromX = static_cast<float>(x + 10 * std::cos(a + Pi));
        const float fromY = static_cast<float>(y + 10 * std::sin(a + Pi));
        for (int i = 0; i < 5; ++i) CreateShadeEffect(0, 400, 5, fromX, fromY, a + i * Pi / 5, 3);
    }
    if (frame % 10 == 0) {
        static constexpr int Fan[4] = {6, 8, 12, 16};
        const int n = Fan[Nanido];
        const double aim = DirectionToPlayer(x, y);
        for (int i = 0; i < n; ++i) {
            Plain(1, 1, 0, aim + 3 * Pi / 4 - i * (Pi / 2) / n, 3);
            Plain(1, 1, 0, aim - 3 * Pi / 4 + i * (Pi / 2) / n, 3);
        }
    }
    if (frame % 800 == 200) {
        const double aim = DirectionToPlayer(x, y);
        for (int i = 0; i < 2; ++i) {
            MakeLazer001(x, y, aim + 2 * Pi / 3 + i * 2 * Pi / 3, 5, 1200, 0, x, y, 200, i == 0 ? -Pi : Pi);
            SoundEffectRequest[SeLazer] = 1;
        }
    }
    return frame % 800 >= 600;
}

// Dark clouds, sparks and rings of glows, with rings turning back and forth.
bool Noctel::Phase2() {
    const int nd = Nanido;
    static constexpr int CloudPeriod[4] = {100, 80, 65, 50};
    if (frame % CloudPeriod[nd] == 0) CreateShadeEffect(0, 450, 2, x, y, 0, 0);
    const int c = frame % 400;
    if (c >= 300 && c < 350 && frame % 8 == 0) GatherSparks();
    if (c >= 300 && frame % 25 == 0) {
        static constexpr int Ring[4] = {8, 12, 16, 20};
        const int n = Ring[nd];
        const double aim = DirectionToPlayer(x, y);
        for (int i = 0; i < n; ++i) CreateBullet(0, 0, 10, 0, x, y, 0, 0, 0, aim + i * (2 * Pi / n), 0, 3, 0);
    }
    if (frame % 20 == 0) {
        static constexpr int Ring[4] = {8, 10, 14, 18};
        const int n = Ring[nd];
        // The cosine is added as radians: the ring swings up to a radian each way.
        const double swing = std::cos((frame / 20) * 20 * Degree);
        const double aim = DirectionToPlayer(x, y);
        for (int i = 0; i < n; ++i)
            CreateBullet(250, 0, 2, 0, x, y, 10, 2, 0, aim + i * (2 * Pi / n) + swing, 0, 1.4, 0);
    }
    return true;
}

// Rings of paired shots turning to opposite sides, and slow glows.
bool Noctel::Phase3() {
    const int nd = Nanido;
    static constexpr int Period[4] = {100, 90, 80, 70};
    if (frame % Period[nd] == 0) {
        static constexpr int Ring[4] = {26, 28, 30, 34};
        const int n = Ring[nd];
        const double aim = DirectionToPlayer(x, y);
        for (int i = 0; i < n; ++i) {
            CreateBullet(0, 0, 9, 0, x, y, 1, 4, 0, aim + i * (2 * Pi / n), 0, 4, 0);
            CreateBullet(1, 0, 9, 0, x, y, 1, 4, 0, aim + i * (2 * Pi / n), 0, 4, 0);
        }
    }
    if (frame % 100 == 0) {
        static constexpr int Ring[4] = {6, 8, 8, 12};
        const int n = Ring[nd];
        const double aim = DirectionToPlayer(x, y);
        for (int i = 0; i < n; ++i) CreateBullet(0, 0, 10, 0, x, y, 0, 0, 0, aim + i * (2 * Pi / n), 0, 1.5, 0);
    }
    return true;
}
