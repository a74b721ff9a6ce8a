#include "game/shot/Emitters.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "game/GameGlobals.h"
#include "game/shot/TimedShots.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

void MakeWaiting(float x, float y, int colour, double heading, double startSpeed, double cap, int startFrame) {
    if (void* slot = TakeSlot<Bullet033>(BulletPool))
        new (slot) Bullet033(0, x, y, 9, 4, startFrame, heading, 0, startSpeed, cap, 0, colour);
}

}  // namespace

Bullet015::Bullet015(const ShotArgs& s) : Bullet(s), side(s.B), maxRings(s.A) {}

void Bullet015::Move() {
    // Its frame count runs on through the vanish.
    if (CountDownVanish()) {
        ++frame;
        return;
    }
    const int n = frame;
    if (n < climbFrames) {
        climbOffset -= 2.5;
    } else if (n == climbFrames) {
        radius = 9;
        speed = static_cast<float>(3.5 * SpeedFactor());
        climbOffset = 200;
    } else {
        spin += Degrees(5);
        if (rings < maxRings) {
            // At least one frame apart, however many rings it may open.
            const int every = std::max(1, static_cast<int>(100 / maxRings));
            if ((n - 40) % every == every - 1) {
                ++rings;
                radius = 9.0f * rings;
            }
        }
        if (n >= climbFrames + 100) {
            if (climbOffset > 0) {
                const double dx = PlayerWorldX - x, dy = PlayerWorldY - y;
                const double sway = std::cos(Degrees(n % 360)) * Degrees(2);
                angle = std::atan2(dy, dx) + (side != 0 ? -sway : sway);
                if (dx * dx + dy * dy < 9216)
                    climbOffset = 0;
                else
                    climbOffset -= 1;
            }
            Advance(angle);
        }
    }
    UpdateOnScreen();
    ++frame;
    DieOutsideRoomOrOnWall();
}

void Bullet015::DrawPetal(int image, double px, double py, double rotation) const {
    if (image == -1) return;
    DrawRotaGraphF(static_cast<float>(px), static_cast<float>(py), 1.0, rotation, image, TRUE, FALSE);
}

void Bullet015::Draw() {
    if (!DrawStarts()) return;
    const double sx = x - CameraX, sy = y - CameraY;
    if (frame < climbFrames) {
        DrawPetal(BulletImageOf(kind, colour), sx, sy - climbOffset, angle + Pi / 2);
        return;
    }
    const int petal = BulletImageOf(8, 1);
    auto pair = [&](double px, double py, double a, double g) {
        DrawPetal(petal, px + g * std::cos(a + Degrees(30)), py + g * std::sin(a + Degrees(30)), a + Degrees(135));
        DrawPetal(petal, px + g * std::cos(a - Degrees(30)), py + g * std::sin(a - Degrees(30)), a + Degrees(45));
    };
    for (int i = 0; i < rings; ++i) {
        const double r = 10 + 15 * i;
        for (int j = 0; j < 6; ++j) {
            const double a = Degrees(j * 60) + spin + Degrees(30);
            const double px = sx + std::cos(a) * r, py = sy + std::sin(a) * r;
            DrawPetal(petal, px, py, a + Degrees(90));
            if (i == 1) {
                DrawPetal(petal, px + 10 * std::cos(a + Degrees(120)), py + 10 * std::sin(a + Degrees(120)),
                          a + Degrees(210));
                pair(px, py, a, 10);
                pair(px, py, a, 25);
            } else if (i == 3) {
                pair(px, py, a, 10);
            }
        }
    }
}

Bullet032::Bullet032(const ShotArgs& s) : Bullet(s), volleySize(static_cast<short>(s.A)) {}

template <class Volley>
void Bullet032::OrbFrame(Volley&& volley) {
    if (CountDownVanish()) return;
    UpdateOnScreen();
    const int n = frame;
    if (n < 60) Advance(angle);
    volley(n);
    if (n >= 60) orbScale = static_cast<float>(orbScale * 0.99);
    pulse = 0.2 * std::cos((n % 360) * Pi / 10);
    if (orbScale < 0.25f) alive = 0;
    ++frame;
    DieOutsideRoomOrOnWall();
}

void Bullet032::Move() {
    OrbFrame([this](int n) {
        if (n % 80 != 0) return;
        for (int i = 0; i < volleySize; ++i)
            if (void* slot = TakeSlot<Bullet016>(BulletPool))
                new (slot) Bullet016(1, x, y, 1, 0, 50, 90, angle + i * 2 * Pi / volleySize, 0, 2, 2.5, 0, 4);
    });
}

void Bullet032::Draw() {
    if (!DrawStarts()) return;
    const int k = frame % 360;
    const float cx = static_cast<float>(x - CameraX + 3 * std::cos(Degrees(k)));
    const float cy = static_cast<float>(y - CameraY + 3 * std::cos(Degrees(k + 180)));
    const int core = StageEffectImageOf(0), glow = StageEffectImageOf(colour + 1);
    if (core != -1) DrawRotaGraphF(cx, cy, orbScale, 0, core, TRUE, FALSE);
    if (glow != -1) DrawRotaGraphF(cx, cy, orbScale + pulse, 0, glow, TRUE, FALSE);
}

Bullet036::Bullet036(const ShotArgs& s) : Bullet032(s) {}

void Bullet036::Move() {
    OrbFrame([this](int n) {
        if (n % 20 != 0) return;
        const int r1 = std::rand();
        const int r2 = std::rand();
        const double aim = std::atan2(r1 % 100 + (PlayerWorldY - y) - 50, r2 % 100 + (PlayerWorldX - x) - 50);
        for (int i = 0; i < volleySize; ++i) {
            if (void* slot = TakeSlot<Bullet016>(BulletPool)) {
                const float px = x + std::rand() % 60 - 30;
                const float py = y + std::rand() % 60 - 30;
                // A release at frame 0 takes the later speed after the first step.
                new (slot) Bullet016(0, px, py, 1, 0, -1, 0, aim, 0, 2, 3, 0, 0);
            }
        }
    });
}

Bullet031::Bullet031(const ShotArgs& s)
    : Bullet001(0, s.x, s.y, s.kind, s.colour, 0, s.A, s.B, s.angle, s.turn, s.speed, s.accel),
      shotColour(s.colour),
      fireDistance(s.param),
      sideOffset(s.kind),
      burstSize(static_cast<int>(s.turn)),
      shotStart(static_cast<int>(s.accel)),
      contraction(static_cast<float>(s.param / 39)),
      fireAngle(s.B == 0 ? s.angle + Degrees(45) : s.angle - Degrees(45)) {}

void Bullet031::Move() {
    if (CountDownVanish()) return;
    const int n = frame;
    if (n < 150 && n % 3 == 0) {
        for (int i = 0; i < burstSize; ++i) {
            const float px = static_cast<float>(x + std::cos(fireAngle) * fireDistance);
            const float py = static_cast<float>(y + std::sin(fireAngle) * fireDistance);
            const double s = angle - Degrees(90) + spin;
            MakeWaiting(px, py, shotColour, s, 0.1, 2.5, shotStart);
            if (n >= 20) {
                for (double side : {Degrees(90), -Degrees(90)})
                    MakeWaiting(static_cast<float>(px + sideOffset * std::cos(angle + side)),
                                static_cast<float>(py + sideOffset * std::sin(angle + side)), shotColour, s, 0.1,
                                2.5, shotStart);
            }
            spin += Degrees(20);
        }
        // Past its centre the firing point goes on through to the other side.
        fireDistance = static_cast<int>(fireDistance - contraction);
    }
    ++frame;
    if (!InsideRoom(x, y) || n == 149) alive = 0;
}

Bullet039::Bullet039(float x_, float y_, double angle_, double turnStep_, double speed_, double accelStep_)
    : Bullet001(0, x_, y_, 0, 0, 0, 0, 0, angle_, turnStep_, speed_, accelStep_) {}

void MakeBullet039(float x, float y, double angle, double turnStep, double speed, double accelStep) {
    MakeRecord r;
    r.maker = "Bullet039";
    r.x = x;
    r.y = y;
    r.angle = angle;
    r.turn = turnStep;
    r.speed = speed;
    r.accel = accelStep;
    RecordMake(r);
    if (void* slot = TakeSlot<Bullet039>(Bullet001Pool)) new (slot) Bullet039(x, y, angle, turnStep, speed, accelStep);
}

void Bullet039::Move() {
    if (CountDownVanish()) return;
    const int n = frame;
    if (n < 50 && n % 5 == 0) {
        for (int i = 0; i < Nanido; ++i) {
            const int r1 = std::rand();
            const int r2 = std::rand();
            const int r3 = std::rand();
            const double d = Degrees(r1 % 360);
            const float px = static_cast<float>(x + std::cos(d) * (r2 % 100 + 5));
            const float py = static_cast<float>(y + std::sin(d) * (r3 % 100 + 5));
            // A full pool skips the shot after its start point was drawn.
            void* slot = TakeSlot<Bullet033>(BulletPool);
            if (!slot) continue;
            const double aim = std::atan2(PlayerWorldY - py, PlayerWorldX - px);
            const int r4 = std::rand();
            new (slot) Bullet033(0, px, py, 9, 4, 10, aim, 0, r4 % 10 * 0.1 + 0.5, 5, 0, colour);
        }
    }
    ++frame;
    if (!InsideRoom(x, y) || n == 59) alive = 0;
}
