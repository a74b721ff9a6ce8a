#include "game/shot/DroppingShots.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "game/GameGlobals.h"
#include "game/shot/TimedShots.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// A period of 0 or less drops nothing rather than dividing by it.
bool DropFrame(int n, int period, int phase) { return period > 0 && n % period == phase; }

// A random heading inside the given quarter turn.
double InQuarter(int quarter) { return Degrees(std::rand() % 90) + quarter * Degrees(90); }

void MakePlain(float x, float y, int param, int kind, int colour, float radius, unsigned char bombProof,
               double speed, double accel, double angle) {
    if (void* slot = TakeSlot<Bullet>(BulletPool))
        new (slot) Bullet(param, x, y, 0, static_cast<float>(speed), static_cast<float>(accel), kind, colour, radius,
                          bombProof, angle);
}

// A resting Bullet016 that sets off at `laterSpeed` at its frame `start`.
void DropResting(const Bullet& b, double angle, int start) {
    if (void* slot = TakeSlot<Bullet016>(BulletPool))
        new (slot) Bullet016(1, b.x, b.y, b.kind, 6, 1, start, angle, 0, 0, b.speed, 0, b.colour);
}

// Bullet005 and Bullet006: the shot with its hit circle drawn round it.
void DrawWithHitCircle(Bullet& b) {
    if (!b.DrawStarts()) return;
    b.DrawImage(BulletImageOf(b.kind, b.colour), 1.0, b.angle + Pi / 2);
    DrawCircle(static_cast<int>(b.x - CameraX), static_cast<int>(b.y - CameraY), static_cast<int>(b.radius),
               ColorBlack, FALSE);
}

// Whole degrees, truncated toward zero.
int WholeDegrees(double radians) { return static_cast<int>(radians * 180 / Pi); }

}  // namespace

Bullet005::Bullet005(const ShotArgs& s) : Bullet(s), dropsOn(s.turn > 0 ? 1 : 0) {}

Bullet005::Bullet005(int param_, float x_, float y_, float radius_, double angle_, double turn_, double speed_,
                     double accel_, unsigned char bombProof_, int colour_, int kind_)
    : Bullet(param_, x_, y_, static_cast<float>(turn_), static_cast<float>(speed_), static_cast<float>(accel_), kind_,
             colour_, radius_, bombProof_, angle_),
      dropsOn(turn_ > 0 ? 1 : 0) {}

void MakeBullet005(int param, float x, float y, float radius, double angle, double turn, double speed, double accel,
                   unsigned char bombProof, int colour, int kind) {
    MakeRecord r;
    r.maker = "Bullet005";
    r.param = param;
    r.kind = kind;
    r.colour = colour;
    r.x = x;
    r.y = y;
    r.angle = angle;
    r.turn = turn;
    r.speed = speed;
    r.accel = accel;
    RecordMake(r);
    if (void* slot = TakeSlot<Bullet005>(BulletPool))
        new (slot) Bullet005(param, x, y, radius, angle, turn, speed, accel, bombProof, colour, kind);
}

void Bullet005::Move() {
    RunFrame(angle + std::cos(frame * Pi / 20), [this](int n) {
        if (dropsOn && n % 30 == 0) {
            if (void* slot = TakeSlot<Bullet>(BulletPool))
                new (slot) Bullet(1, x, y, 0, 2, 0, 10, 1, 2, bombProof, InQuarter(n / 30 % 4));
        }
    });
}

void Bullet005::Draw() { DrawWithHitCircle(*this); }

Bullet006::Bullet006(const ShotArgs& s) : Bullet(s) {}

void Bullet006::Move() {
    RunFrame([this](int n) {
        if (n == 100) {
            speed = 0;
        } else if (n == 245) {
            kind = 1;
            angle += param != 0 ? -Degrees(10) : Degrees(10);
            speed = 2;
        } else if (n == 295) {
            kind = 10;
            speed = 0;
        } else if (n == 320) {
            for (int i = 0; i < 3; ++i) MakePlain(x, y, 2, 8, colour, 5.5f, bombProof, 2 + 0.8 * i, 1, angle - Degrees(60));
            alive = 0;
        }
    });
}

void Bullet006::Draw() { DrawWithHitCircle(*this); }

Bullet014::Bullet014(const ShotArgs& s) : Bullet(s), burstFrame(s.A) {}

void Bullet014::Move() {
    RunFrame([this](int n) {
        if (n == burstFrame - 30) {
            kind = 4;
            colour = 6;
            speed = 0;
        } else if (n == burstFrame) {
            alive = 0;
            for (int i = 0; i < 4; ++i) {
                if (void* slot = TakeSlot<Bullet>(BulletPool)) {
                    const int c = std::rand() % 2 + 2;
                    const double v = (std::rand() % 12 * 0.1 + 2) * SpeedFactor();
                    new (slot) Bullet(1, x, y, 0, static_cast<float>(v), 0, 8, c, 5.5f, 0,
                                      angle + Degrees(i * 45) - Degrees(30));
                }
            }
            for (int i = 0; i < 4; ++i) {
                if (void* slot = TakeSlot<Bullet>(BulletPool)) {
                    const double v = (std::rand() % 12 * 0.1 + 2) * SpeedFactor();
                    new (slot) Bullet(1, x, y, 0, static_cast<float>(v), 0, 10, 0, 3, 0,
                                      angle + Degrees(i * 45) - Degrees(30));
                }
            }
        }
    });
}

Bullet017::Bullet017(const ShotArgs& s) : Bullet(s), dropPhase(s.A / 2), dropPeriod(s.A) {}

void Bullet017::Move() {
    RunFrame([this](int n) {
        if (DropFrame(n, dropPeriod, dropPhase)) DropResting(*this, angle, 120);
    });
}

Bullet018::Bullet018(const ShotArgs& s)
    : Bullet(s), dropPhase(static_cast<short>(s.A / 2)), dropPeriod(static_cast<short>(s.A)) {}

void Bullet018::Move() {
    RunFrame([this](int n) {
        if (!DropFrame(n, dropPeriod, dropPhase)) return;
        if (void* slot = TakeSlot<Bullet016>(BulletPool))
            new (slot) Bullet016(1, x, y, kind, 6, 1, 120, InQuarter(quarter), 0, 0, speed, 0, colour);
        quarter = static_cast<short>((quarter + 1) % 4);
    });
}

Bullet020::Bullet020(const ShotArgs& s)
    : Bullet(s), dropStart(static_cast<short>(s.B)), dropPeriod(static_cast<short>(s.A)) {}

void Bullet020::Move() {
    RunFrame([this](int n) {
        if (!DropFrame(n, dropPeriod, dropPeriod / 2)) return;
        DropResting(*this, angle + Degrees(90), dropStart);
        DropResting(*this, angle - Degrees(90), dropStart);
    });
}

void Bullet020::Draw() {
    if (!DrawStarts()) return;
    DrawImage(MagicCircleImage[0], 0.5, 0);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, std::rand() % 100 + 150);
    DrawImage(BulletImageOf(17, frame % 60 / 30), 1.0, angle);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

Bullet021::Bullet021(const ShotArgs& s)
    : Bullet020(s), sideDrops(static_cast<int>(s.accel)), homingFrames(static_cast<int>(s.turn)) {}

void Bullet021::Move() {
    RunFrame([this](int n) {
        if (DropFrame(n, dropPeriod, dropPeriod / 2)) {
            const int c = sideDrops ? 1 : 2;
            const double first = sideDrops ? angle - Degrees(20) : angle;
            const double second = sideDrops ? angle + Degrees(20) : angle + Pi;
            for (double heading : {first, second})
                if (void* slot = TakeSlot<Bullet022>(BulletPool))
                    new (slot) Bullet022(1, x, y, 12, dropStart, heading, 0, 0.1, speed, c, 6);
        }
        if (n < homingFrames) {
            // One correction by a whole turn: a heading far outside a turn
            // either way may steer the long way round.
            int t = WholeDegrees(std::atan2(PlayerWorldY - y, PlayerWorldX - x));
            const int h = WholeDegrees(angle);
            if (t < h - 180) t += 360;
            if (t > h + 180) t -= 360;
            const int d = h - t;
            if (d > 1)
                angle -= Degrees(1);
            else if (d < -1)
                angle += Degrees(1);
        }
    });
}
