#include "game/shot/TimedShots.h"

#include <cmath>
#include <cstdlib>

#include "game/GameGlobals.h"
#include "platform/DxLib.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// The sway of Bullet008 and Bullet010: 20 degrees to either side, 360 frames a cycle.
double Swayed(double heading, int n) { return heading + std::cos(Degrees(n % 360)) * Pi / 9; }

float SlowedBy(float speed, double factor) { return speed > 0 ? static_cast<float>(speed * factor) : 0.0f; }

double Side(int side, double step) { return side == 0 ? step : -step; }

// A count of 0 frames never decelerates, so it divides nothing.
double DecelStep(double speed, int frames) { return frames != 0 ? speed / frames : 0.0; }

// Bullet033 and Bullet037 grow into view over their first 30 frames.
void DrawGrowingIn(Bullet& b) {
    if (!b.DrawStarts()) return;
    if (b.frame <= 30)
        b.DrawImage(BulletImageOf(1, b.colour), b.frame * 0.033 + 0.001, b.angle + Pi / 2);
    else
        b.DrawImage(BulletImageOf(b.kind, b.colour), 1.0, b.angle + Pi / 2);
}

}  // namespace

Bullet002::Bullet002(const ShotArgs& s) : Bullet(s), turnFrames(s.A), accelFrames(s.B) {}

void Bullet002::Move() {
    RunFrame([this](int) {
        if (turnFrames > 0) {
            --turnFrames;
            angle += turn;
        }
        if (accelFrames > 0) {
            --accelFrames;
            speed += accel;
        }
    });
}

Bullet003::Bullet003(const ShotArgs& s)
    : Bullet(s), angleFrame(s.A - 1), speedFrame(s.B - 1), lookFrame(s.G - 1), lookCode(0), deathFrame(-1) {}

Bullet003::Bullet003(int param_, float x_, float y_, int kind_, float radius_, int A, int B, int G, int lookCode_,
                     int D, unsigned char bombProof_, double angle_, double turn_, double speed_, double accel_,
                     int colour_)
    : Bullet(param_, x_, y_, static_cast<float>(turn_), static_cast<float>(speed_), static_cast<float>(accel_), kind_,
             colour_, radius_, bombProof_, angle_),
      angleFrame(A - 1),
      speedFrame(B - 1),
      lookFrame(G - 1),
      lookCode(lookCode_),
      deathFrame(D - 1) {}

void Bullet003::Move() {
    RunFrame([this](int n) {
        if (n == angleFrame) angle = turn;
        if (n == speedFrame) speed = accel;
        if (n == lookFrame) {
            if (lookCode / 10 != 0) kind = lookCode / 10;
            colour = lookCode % 10;
        }
        if (n == deathFrame) alive = 0;
    });
}

Bullet004::Bullet004(const ShotArgs& s) : Bullet(s), turnEnd(s.A - 1), speedFrame(s.B - 1), turnStart(s.G - 1) {}

void Bullet004::Move() {
    RunFrame([this](int n) {
        if (turnStart <= n && n < turnEnd) angle += turn;
        if (n == speedFrame) speed = accel;
    });
}

Bullet008::Bullet008(const ShotArgs& s) : Bullet(s) {}

Bullet008::Bullet008(int param_, float x_, float y_, int kind_, float radius_, double angle_, double turn_,
                     double speed_, double accel_, unsigned char bombProof_, int colour_)
    : Bullet(param_, x_, y_, static_cast<float>(turn_), static_cast<float>(speed_), static_cast<float>(accel_), kind_,
             colour_, radius_, bombProof_, angle_) {}

void Bullet008::Move() {
    RunFrame(Swayed(angle, frame), [this](int n) {
        if (n == 299) alive = 0;
    });
}

void Bullet008::Draw() {
    if (DrawStarts()) DrawImage(BulletImageOf(kind, colour), 1.5, angle + Pi / 2);
}

Bullet009::Bullet009(const ShotArgs& s) : Bullet(s), launchSpeed(s.speed), side(s.A) {}

void Bullet009::Move() {
    RunFrame([this](int n) {
        if (n == 50) speed = 0;
        if (n == 80) angle += Side(side, Degrees(45));
        if (n == 120) speed = static_cast<float>(launchSpeed * SpeedFactor());
        if (n >= 121 && n <= 199) angle += Side(side, Degrees(1));
    });
}

Bullet010::Bullet010(const ShotArgs& s) : Bullet(s) {}

void Bullet010::Move() {
    RunFrame(Swayed(angle, frame), [](int) {});
}

void Bullet010::Draw() {
    if (!DrawStarts()) return;
    const double turnBy = (frame % 300) / 10 * Degrees(12);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, std::rand() % 55 + 150);
    DrawImage(StageEffectImageOf(1), 0.4, turnBy);
    DrawImage(StageEffectImageOf(1), 0.4, -turnBy);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

Bullet011::Bullet011(const ShotArgs& s) : Bullet(s) {}

void Bullet011::Move() {
    RunFrame([this](int n) {
        if (n == 50) speed = 0;
        if (n == 100) angle = std::atan2(PlayerWorldY - y, PlayerWorldX - x);
        if (n == 140) speed = static_cast<float>(3 * SpeedFactor());
    });
}

Bullet012::Bullet012(const ShotArgs& s)
    : Bullet(s), turnAdd(s.turn), newSpeed(s.accel), stopFrame(s.A), side(s.B) {}

void Bullet012::Move() {
    RunFrame([this](int n) {
        if (n == stopFrame) {
            speed = 0;
        } else if (n == 150) {
            angle += turnAdd;
            speed = static_cast<float>(newSpeed);
        } else if (n > 150 && n < 250) {
            angle += Side(side, Pi / 480);
        }
    });
}

Bullet013::Bullet013(const ShotArgs& s) : Bullet(s), newAngle(s.turn), newSpeed(s.accel), restFrame(s.A) {}

void Bullet013::Move() {
    RunFrame([this](int n) {
        if (n == restFrame) {
            kind = 4;
            colour = 6;
            speed = 0;
        } else if (n == restFrame + 300) {
            speed = static_cast<float>(newSpeed);
            angle = newAngle;
        }
    });
}

Bullet016::Bullet016(const ShotArgs& s)
    : Bullet(s), laterSpeed(s.accel), decelStep(DecelStep(s.speed, s.A)), releaseFrame(s.B), decelFrames(s.A) {}

Bullet016::Bullet016(int param_, float x_, float y_, int kind_, float radius_, int A, int B, double angle_,
                     double turn_, double speed_, double accel_, unsigned char bombProof_, int colour_)
    : Bullet(param_, x_, y_, static_cast<float>(turn_), static_cast<float>(speed_), static_cast<float>(accel_), kind_,
             colour_, radius_, bombProof_, angle_),
      laterSpeed(accel_),
      decelStep(DecelStep(speed_, A)),
      releaseFrame(B),
      decelFrames(A) {}

void Bullet016::Move() {
    RunFrame([this](int n) {
        if (n < decelFrames) {
            speed = static_cast<float>(speed - decelStep);
        } else if (n == releaseFrame) {
            speed = static_cast<float>(laterSpeed);
        }
    });
}

Bullet022::Bullet022(int param_, float x_, float y_, float radius_, int startFrame_, double angle_, double turn_,
                     double startSpeed_, double speedCap_, int colour_, int kind_)
    : Bullet022(param_, x_, y_, kind_, colour_, radius_, 0, startFrame_, angle_, turn_, startSpeed_, speedCap_,
                speedCap_) {}

Bullet022::Bullet022(int param_, float x_, float y_, int kind_, int colour_, float radius_, unsigned char bombProof_,
                     int startFrame_, double angle_, double turn_, double startSpeed_, double speedCap_,
                     double accel_)
    : Bullet(param_, x_, y_, static_cast<float>(turn_), 0.0f, static_cast<float>(accel_), kind_, colour_, radius_,
             bombProof_, angle_),
      speedCap(speedCap_),
      startSpeed(startSpeed_),
      startFrame(startFrame_) {}

void Bullet022::Move() {
    RunFrame([this](int n) {
        if (n == startFrame) {
            speed = static_cast<float>(startSpeed);
        } else if (n > startFrame && speed < speedCap) {
            speed = static_cast<float>(speed * 1.05);
        }
    });
}

Bullet033::Bullet033(const ShotArgs& s)
    : Bullet022(s.param, s.x, s.y, s.kind, s.colour, s.radius, s.bombProof, s.B, s.angle, s.turn, s.speed, s.accel,
                s.accel) {}

Bullet033::Bullet033(int param_, float x_, float y_, int kind_, float radius_, int startFrame_, double angle_,
                     double turn_, double startSpeed_, double speedCap_, unsigned char bombProof_, int colour_)
    : Bullet022(param_, x_, y_, kind_, colour_, radius_, bombProof_, startFrame_, angle_, turn_, startSpeed_,
                speedCap_, speedCap_) {}

void Bullet033::Draw() { DrawGrowingIn(*this); }

Bullet029::Bullet029(const ShotArgs& s)
    : Bullet(s),
      lookFrame(static_cast<short>(s.A)),
      newKind(static_cast<short>(static_cast<int>(s.turn))),
      newColour(static_cast<short>(s.B)),
      speedCap(s.accel) {}

void Bullet029::Move() {
    RunFrame([this](int n) {
        if (speed < speedCap) speed = static_cast<float>(speed * 1.05);
        if (n == lookFrame) {
            kind = newKind;
            colour = newColour;
        }
    });
}

void Bullet029::Draw() {
    if (!DrawStarts()) return;
    if (frame >= lookFrame - 5 && frame < lookFrame + 5) {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, std::rand() % 55 + 200);
        DrawImage(StageEffectImageOf(6), 0.15, 0);
    } else {
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, std::rand() % 100 + 150);
        DrawImage(BulletImageOf(kind, colour), 1.0, angle + Pi / 2);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

Bullet034::Bullet034(const ShotArgs& s) : Bullet(s), speedFrame(s.B - 1), speedCap(s.turn) {}

void Bullet034::Move() {
    RunFrame([this](int n) {
        if (n == speedFrame) {
            speed = accel;
        } else if (n > speedFrame - 15 && speed < speedCap) {
            speed = static_cast<float>(speed * 1.05);
        }
    });
}

Bullet035::Bullet035(const ShotArgs& s) : Bullet(s), pauseFrame(s.A - 1), side(s.param) {}

void Bullet035::Move() {
    // The on-screen flag comes from the position before the motion, and the
    // motion runs only while the shot is not paused.
    if (CountDownVanish()) return;
    UpdateOnScreen();
    const int n = frame;
    if (moving) {
        Advance(angle);
        if (movedFrames >= 50 && movedFrames < 150) angle += side == 1 ? Degrees(1) : -Degrees(1);
        if (n == pauseFrame) moving = 0;
        ++movedFrames;
    } else if (n == pauseFrame + 30) {
        moving = 1;
    }
    ++frame;
    DieOutsideRoomOrOnWall();
}

Bullet037::Bullet037(const ShotArgs& s) : Bullet(s), speedCap(s.accel), accelStart(s.A) {}

void Bullet037::Move() {
    RunFrame([this](int n) {
        if (n >= accelStart + 30 && speed < speedCap) speed = static_cast<float>(speed * 1.01);
    });
}

void Bullet037::Draw() { DrawGrowingIn(*this); }

Bullet038::Bullet038(const ShotArgs& s) : Bullet(s), speedCap(s.turn), aimFrame(s.A) {}

void Bullet038::AimNearPlayer(int spread) {
    const double fromPlayer = std::atan2(y - PlayerWorldY, x - PlayerWorldX);
    const double b = Degrees(std::rand() % 90) + fromPlayer - Degrees(90);
    const int h = std::rand() % spread + 50;
    const short px = static_cast<short>(PlayerWorldX + std::cos(b) * h);
    const short py = static_cast<short>(PlayerWorldY + std::sin(b) * h);
    angle = std::atan2(py - y, px - x);
}

void Bullet038::Move() {
    RunFrame([this](int n) {
        const int A = aimFrame;
        if (n < A) {
            speed = SlowedBy(speed, 0.99);
        } else if (n == A) {
            AimNearPlayer(200);
            speed = 0;
        } else if (n < A + 260) {
            if (n == A + 20) speed = 0.1f;
            if (n >= A + 80 && n < A + 120) speed = SlowedBy(speed, 0.99);
            if (n == A + 140) {
                AimNearPlayer(100);
                speed = 0.5f;
            }
            if (speed < speedCap) speed = static_cast<float>(speed * 1.1);
        }
    });
}

void Bullet038::Draw() {
    if (!DrawStarts()) return;
    DrawImage(BulletImageOf(17, 2), 1.5, angle + Pi / 2);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, std::rand() % 100 + 150);
    DrawImage(BulletImageOf(1, 2), 1.75 + 0.25 * std::cos((frame % 360) * Pi / 10), angle + Pi / 2);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
