#include "game/shot/Fields.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "game/GameGlobals.h"
#include "game/stage/MapObject.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

bool NoField() { return Bullet001Pool->active->next == Bullet001Pool->active; }

bool SquareHolds(const CMover& f, float px, float py) {
    return f.x - f.radius <= px && px <= f.x + f.radius && f.y - f.radius <= py && py <= f.y + f.radius;
}

float DistanceSquared(const CMover& f, float px, float py) {
    const float dx = px - f.x, dy = py - f.y;
    return dx * dx + dy * dy;
}

// The first field, in list order, for which `test` holds, or null.
template <class Test>
const CMover* FirstField(Test test) {
    const CTask* head = Bullet001Pool->active;
    for (const CTask* t = head->next; t != head; t = t->next) {
        const CMover* f = static_cast<const CMover*>(t);
        if (test(*f)) return f;
    }
    return nullptr;
}

const CMover* FirstSquareNotHolding(float px, float py) {
    return FirstField([&](const CMover& f) { return !SquareHolds(f, px, py); });
}

void DrawField(float x, float y, float r, bool square) {
    const float sx = x - CameraX, sy = y - CameraY;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 50);
    if (square)
        DrawBox(static_cast<int>(sx - r), static_cast<int>(sy - r), static_cast<int>(sx + r), static_cast<int>(sy + r),
                ColorBlack, TRUE);
    else
        DrawOval(static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(r), static_cast<int>(r), ColorBlack,
                 TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

}  // namespace

Bullet023::Bullet023(const ShotArgs& s)
    : Bullet001(s.param, s.x, s.y, s.kind, s.colour, 1, s.A, s.B, s.angle, s.turn, s.speed, 0),
      lifeFrames(static_cast<short>(s.A)),
      targetHalfSize(static_cast<float>(s.accel)) {
    onScreen = 1;
}

void Bullet023::Move() {
    if (CountDownVanish()) return;
    if (targetHalfSize > radius) radius += targetHalfSize / 60;
    ++frame;
    // A life of 0 or less ends it at once rather than never.
    if (!InsideRoom(x, y) || frame >= lifeFrames) alive = 0;
}

void Bullet023::Draw() {
    if (vanish > 0)
        DrawVanish();
    else
        DrawField(x, y, radius, true);
}

Bullet027::Bullet027(const ShotArgs& s)
    : Bullet001(s.param, s.x, s.y, s.kind, s.colour, 300, s.A, s.B, s.angle, s.turn, s.speed, 0),
      lifeFrames(static_cast<short>(s.A)),
      ringSize(static_cast<short>(s.B)),
      ringPeriod(static_cast<short>(static_cast<int>(s.turn))),
      shrinkTotal(static_cast<float>(s.accel)) {
    onScreen = 1;
}

void Bullet027::Move() {
    if (CountDownVanish()) return;
    const int n = frame;
    if (n > 60) {
        const float a = static_cast<float>(angle);
        x += std::cos(a) * speed;
        y += std::sin(a) * speed;
    }
    if (n >= 60 && ringPeriod > 0 && n % ringPeriod == 0 && ringSize > 0) {
        const double base = Degrees(std::rand() % 180);
        const double step = 2 * Pi / ringSize;
        for (const auto& [colour, ringSpeed] : {std::pair{1, 2.0f}, std::pair{0, 3.5f}})
            for (int i = 0; i < ringSize; ++i)
                if (void* slot = TakeSlot<Bullet026>(BulletPool))
                    new (slot) Bullet026(0, x, y, 6, colour, 0, ringSpeed, base + i * step);
    }
    if (n >= 60 && n < lifeFrames - 30) {
        radius -= shrinkTotal / (lifeFrames - 60);
        if (radius < 0) radius = 0;
    }
    ++frame;
    if (!InsideRoom(x, y) || frame >= lifeFrames) alive = 0;
}

void Bullet027::Draw() {
    if (vanish > 0)
        DrawVanish();
    else
        DrawField(x, y, radius, false);
}

Bullet024::Bullet024(const ShotArgs& s) : Bullet(s) {}

void Bullet024::Move() {
    if (CountDownVanish()) return;
    Advance(angle);
    UpdateOnScreen();
    if (!reflected) {
        if (NoField()) {
            // With no field to reflect it, it is an ordinary shot.
            ++frame;
            DieOutsideRoomOrOnWall();
            return;
        }
        const CMover* f = FirstSquareNotHolding(x, y);
        if (!f) return;  // held by every field: it waits, uncounted and untested
        const bool outsideAcross = x < f->x - f->radius || x > f->x + f->radius;
        angle = outsideAcross ? Pi - angle : 2 * Pi - angle;
        reflected = 1;
        if (Nanido > 1) {
            kind = 0;
            radius = 10;
        }
        Advance(angle);
        ++frame;
    } else if (!leftField) {
        if (!FirstField([&](const CMover& field) { return SquareHolds(field, x, y); })) leftField = 1;
        ++frame;
        DieOutsideRoom();
    } else {
        ++frame;
        DieOutsideRoomOrOnWall();
    }
}

Bullet025::Bullet025(const ShotArgs& s)
    : Bullet(s), speedCap(static_cast<float>(s.accel)), releaseFrame(static_cast<short>(s.A)) {}

void Bullet025::Move() {
    if (CountDownVanish()) return;
    Advance(angle);
    UpdateOnScreen();
    const int n = frame;
    if (!released && n < releaseFrame) {
        if (NoField()) {
            ++frame;
            DieOutsideRoomOrOnWall();
        } else if (FirstSquareNotHolding(x, y)) {
            angle += Pi;
            Advance(angle);
            ++frame;
        } else {
            ++frame;
        }
    } else if (!released) {
        released = 1;
        kind = 1;
        colour = 4;
        angle = Degrees(std::rand() % 360);
        radius *= 1.5f;
        ++frame;
    } else {
        if (speed < speedCap) speed = static_cast<float>(speed * 1.05);
        DieOutsideRoomOrOnWall();
        ++frame;
    }
}

void Bullet025::Draw() {
    if (DrawStarts()) DrawImage(BulletImageOf(kind, colour), released ? 1.5 : 1.0, angle + Pi / 2);
}

Bullet026::Bullet026(const ShotArgs& s) : Bullet(s) {}

Bullet026::Bullet026(int param_, float x_, float y_, int kind_, int colour_, float radius_, float speed_,
                     double angle_)
    : Bullet(param_, x_, y_, 0, speed_, 0, kind_, colour_, radius_, 0, angle_) {}

void Bullet026::Move() {
    if (CountDownVanish()) return;
    Advance(angle);
    UpdateOnScreen();
    // With no field left there is nothing to be inside: the common tests.
    if (NoField()) {
        insideField = 0;
        insideFrames = 0;
    }
    bool wallTest = false;
    if (insideField) {
        if (FirstField([&](const CMover& f) { return DistanceSquared(f, x, y) > f.radius * f.radius; })) {
            angle += Pi;
            Advance(angle);
            insideField = 0;
        } else if (++insideFrames > 300) {
            insideFrames = 0;
            insideField = 0;
        }
    } else {
        if (FirstField([&](const CMover& f) { return DistanceSquared(f, x, y) < f.radius * f.radius; })) {
            insideField = 1;
            insideFrames = 0;
        }
        wallTest = true;
    }
    if (!InsideRoom(x, y) || (wallTest && TouchesMapObject(this))) alive = 0;
    ++frame;
}
