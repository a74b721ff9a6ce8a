#include "game/foe/Bonzu.h"

#include <array>
#include <cstdlib>

#include "game/GameGlobals.h"
#include "game/foe/BonzuGlyphs.h"
#include "game/shot/Bullet.h"
#include "game/shot/BulletFactory.h"

namespace {

using ByDifficulty = std::array<int, 4>;

constexpr ByDifficulty VolleyPeriod = {36, 30, 25, 20};

}  // namespace

// Its fields go at once at a phase change; lasers in flight are left to fly on.
const BossClass Bonzu::Class = {Boss::Drift::WholeStep, 2.0f, 1, false, 1, {0, 1, 2, 2}, 130, {2, true, true}};

Bonzu::Bonzu(float x_, float y_, int kind_) : Boss(x_, y_, kind_, Class) {}

void Bonzu::Move() {
    RunClassMove(Class, [this] { return Attack(); });
}

void Bonzu::Draw() { DrawClass(Class); }

bool Bonzu::Attack() {
    if (!BeginAttack(Class)) return false;
    if (frame == 0) ShowPhaseTitle(Class);
    switch (BossPhase) {
        case 0: return BackwardFans();
        case 1: return HeldFans();
        case 2: return CircleField();
        default: return Glyphs();
    }
}

// Fans fired away from the player that come back off the square field's edge.
bool Bonzu::BackwardFans() {
    static constexpr ByDifficulty HalfSize = {350, 350, 400, 400};
    static constexpr std::array<double, 4> ExtraSpeed = {0, 0.5, 1.0, 1.5};
    static constexpr ByDifficulty Width = {20, 26, 30, 32};
    const int t = frame % 450;
    const int Q = VolleyPeriod[Nanido];
    if (t == 0) CreateBullet(400, 0, 23, 0, x, y, 0, 0, 0, 0, 0, 0, HalfSize[Nanido]);
    if (t >= 60 && t < 180 && frame % Q == 0) {
        if (t - 60 < Q) fanAim = facing;
        const int count = static_cast<int>((1 + 0.1 * (t / Q)) * Width[Nanido]);
        // The fan widens from a half turn by one step per volley.
        const double width = 180 + ((t - 60) / Q) * 90.0 / (120 / Q);
        const double step = width / count;
        for (int i = 0; i < count; ++i)
            CreateBullet(0, 0, 24, 0, x, y, 6, 1, 0, fanAim + Degrees(180 - (count / 2) * step + i * step), 0,
                         3 + ExtraSpeed[Nanido], 0);
    }
    if (t == 449) {
        approachMode = 1;
        return false;
    }
    return t >= 180;
}

// Fans held inside a small field until all are let go together, and a ring
// that always points the same ways.
bool Bonzu::HeldFans() {
    static constexpr ByDifficulty HalfSize = {100, 125, 150, 200};
    static constexpr ByDifficulty FanShots = {15, 18, 22, 25};
    static constexpr ByDifficulty RingShots = {5, 6, 8, 10};
    const int t = frame % 650;
    const int Q = VolleyPeriod[Nanido];
    if (t == 0) CreateBullet(450, 0, 23, 0, x, y + 30, 0, 0, 0, 0, 0, 0, HalfSize[Nanido]);
    if (t >= 50 && t < 400 && frame % Q == 0) {
        const int c = FanShots[Nanido];
        const double step = 180.0 / c;
        for (int i = 0; i < c; ++i) {
            const int r = std::rand() % 30;
            CreateBullet(450 - t, 0, 25, 0, x, y, 6, 1, 0, facing + Degrees(-(c / 2) * step + i * step), 0, 3.0,
                         1.0 + 0.1 * r);
        }
    }
    if (t < 350 && frame % Q == 0) {
        const int m = RingShots[Nanido];
        for (int i = 0; i < m; ++i)
            CreateBulletScaled(0, 0, 6, &speedFactor, 0, x, y, Degrees((i + m / 2) * 360.0 / m), 0, 3.0, 0);
    }
    return t >= 400;
}

// A drifting, shrinking circle field that sheds rings of shots.
bool Bonzu::CircleField() {
    static constexpr ByDifficulty RingShots = {6, 8, 10, 12};
    static constexpr ByDifficulty RingPeriod = {25, 20, 25, 20};
    if (frame == 0) approachDistance = 200;  // for the rest of the fight
    const int t = frame % 450;
    if (t == 0) CreateBullet(300, RingShots[Nanido], 27, 0, x, y, 0, 0, 0, facing, RingPeriod[Nanido], 1.8, 250);
    if (t == 449) {
        approachMode = 1;
        return false;
    }
    return t >= 250;
}

// Glyphs flown at the player while the boss drifts, then turning crosses of
// glyph-shaped shots while it stands.
bool Bonzu::Glyphs() {
    static constexpr ByDifficulty Period = {550, 550, 500, 450};
    static constexpr ByDifficulty CrossPeriod = {20, 20, 15, 10};
    const int P = Period[Nanido];
    const int Q = CrossPeriod[Nanido];
    const int t = frame % P;
    if (frame == 0) {
        glyphCount = 0;
        crossAim = 0;
    }
    const auto cellX = [this](int c) { return static_cast<float>(x - 40 + 8 * c); };
    const auto cellY = [this](int r) { return static_cast<float>(y - 40 + 8 * r); };
    if (t < 200 && frame % 40 == 0) {
        ForEachGlyphCell(AimedGlyphs[glyphCount % 5], [&](int r, int c) {
            CreateBulletScaled(0, 4, 1, &speedFactor, 0, cellX(c), cellY(r), facing, 0, 5.5, 0);
        });
        for (int i = 0; i < 10; ++i) {
            CreateBulletScaled(0, 2, 1, &speedFactor, 0, x, y, facing - Degrees(30), 0, 2.0 + 0.4 * i, 0);
            CreateBulletScaled(0, 2, 1, &speedFactor, 0, x, y, facing + Degrees(30), 0, 2.0 + 0.4 * i, 0);
        }
        ++glyphCount;
    }
    if (t >= 240 && t < (5 * Q + 60) * 4 && frame % Q == 0) {
        if (t - 240 < Q) crossAim = facing;
        const int k = t / Q;
        const double b = crossAim - Degrees(18 * k);
        ForEachGlyphCell(CrossGlyphs[k % 5], [&](int r, int c) {
            for (double turn : {0.0, 90.0, 180.0, -90.0})
                CreateBulletScaled(0, 4, 1, &speedFactor, 0, cellX(c), cellY(r), b + Degrees(turn), 0, 5.5, 0);
            if (Nanido > 1) {
                CreateBulletScaled(0, 4, 1, &speedFactor, 0, cellX(c), cellY(r), b, 0, 3.5, 0);
                CreateBulletScaled(0, 4, 1, &speedFactor, 0, cellX(c), cellY(r), b + Degrees(180 - 9), 0, 3.5, 0);
            }
        });
    }
    if (t == P - 1) {
        approachMode = 1;
        return false;
    }
    return t < 240;
}
