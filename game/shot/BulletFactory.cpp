#include "game/shot/BulletFactory.h"

#include <new>

#include "game/GameGlobals.h"
#include "game/shot/Bullet.h"
#include "game/shot/DroppingShots.h"
#include "game/shot/Emitters.h"
#include "game/shot/Fields.h"
#include "game/shot/TimedShots.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "shell/SoundEffect.h"

namespace {

// Rank gauges above this make shots that a bomb cannot turn into items.
constexpr int BombProofGauge = 960;

ShotArgs Args(int A, int B, int G, int param, float x, float y, int kind, int colour, double angle, double turn,
              double speed, double accel) {
    ShotArgs s;
    s.A = A;
    s.B = B;
    s.G = G;
    s.param = param;
    s.x = x;
    s.y = y;
    s.kind = kind;
    s.colour = colour;
    s.angle = angle;
    s.turn = turn;
    s.speed = speed;
    s.accel = accel;
    s.bombProof = RankGauge > BombProofGauge ? 1 : 0;
    return s;
}

// Builds T in a BulletPool slot with the row's radius; nothing when full.
template <class T>
void MakeShot(ShotArgs s, float radius) {
    s.radius = radius;
    if (void* slot = TakeSlot<T>(BulletPool)) new (slot) T(s);
}

template <class T>
void MakeTableShot(const ShotArgs& s) {
    MakeShot<T>(s, KindRadius(s.kind));
}

// Builds T in a Bullet001Pool slot; the class sets its own radius.
template <class T>
void MakeField(const ShotArgs& s) {
    if (void* slot = TakeSlot<T>(Bullet001Pool)) new (slot) T(s);
}

void MakeEmitter(const ShotArgs& s, int turnFrames, int accelFrames) {
    if (void* slot = TakeSlot<Bullet001>(Bullet001Pool))
        new (slot) Bullet001(s.param, s.x, s.y, s.kind, s.colour, KindRadius(s.kind), turnFrames, accelFrames,
                             s.angle, s.turn, s.speed, s.accel);
}

void RequestShotSound() { SoundEffectRequest[SeEnemyShot] = 1; }

void Record(const char* maker, int type, const ShotArgs& s) {
    MakeRecord r;
    r.maker = maker;
    r.type = type;
    r.A = s.A;
    r.B = s.B;
    r.G = s.G;
    r.param = s.param;
    r.kind = s.kind;
    r.colour = s.colour;
    r.x = s.x;
    r.y = s.y;
    r.angle = s.angle;
    r.turn = s.turn;
    r.speed = s.speed;
    r.accel = s.accel;
    RecordMake(r);
}

}  // namespace

void CreateBullet(int A, int B, int type, int param, float x, float y, int kind, int colour, int G, double angle,
                  double turn, double speed, double accel) {
    const ShotArgs s = Args(A, B, G, param, x, y, kind, colour, angle, turn, speed * SpeedFactor(), accel);
    Record("CreateBullet", type, s);
    switch (type) {
        case 1: MakeEmitter(s, A, B); break;
        case 2: MakeTableShot<Bullet002>(s); break;
        case 3: MakeTableShot<Bullet003>(s); break;
        case 4: MakeTableShot<Bullet004>(s); break;
        case 9: MakeTableShot<Bullet009>(s); break;
        case 10: MakeShot<Bullet010>(s, 28.5f); break;
        case 11: MakeTableShot<Bullet011>(s); break;
        case 12: MakeTableShot<Bullet012>(s); break;
        case 13: MakeTableShot<Bullet013>(s); break;
        case 14: MakeTableShot<Bullet014>(s); break;
        case 15: MakeTableShot<Bullet015>(s); break;
        case 16: MakeTableShot<Bullet016>(s); break;
        case 17: MakeTableShot<Bullet017>(s); break;
        case 18: MakeTableShot<Bullet018>(s); break;
        case 20: MakeShot<Bullet020>(s, 8); break;
        case 21: MakeShot<Bullet021>(s, 8); break;
        case 23: MakeField<Bullet023>(s); break;
        case 24: MakeShot<Bullet024>(s, 8); break;
        case 25: MakeShot<Bullet025>(s, 8); break;
        case 26: MakeShot<Bullet026>(s, 8); break;
        case 27: MakeField<Bullet027>(s); break;
        case 29: MakeShot<Bullet029>(s, 8); break;
        case 31: MakeField<Bullet031>(s); break;
        case 32: MakeShot<Bullet032>(s, 8); break;
        case 33: MakeShot<Bullet033>(s, 8); break;
        case 34: MakeShot<Bullet034>(s, 8); break;
        case 35: MakeShot<Bullet035>(s, 8); break;
        case 36: MakeShot<Bullet036>(s, 8); break;
        case 37: MakeShot<Bullet037>(s, 8); break;
        case 38: MakeShot<Bullet038>(s, 24); break;
        default: break;
    }
    if (type >= 1 && type <= 4) RequestShotSound();
}

void CreateBulletScaled(int param, int colour, int kind, const double* factor, int type, float x, float y,
                        double angle, double turn, double speed, double accel) {
    const ShotArgs s = Args(0, 0, 0, param, x, y, kind, colour, angle, turn, speed * *factor, accel);
    Record("CreateBulletScaled", type, s);
    switch (type) {
        case 0: MakeTableShot<Bullet>(s); break;
        case 1: MakeEmitter(s, 0, 0); break;
        case 2: MakeTableShot<Bullet002>(s); break;
        case 5: MakeTableShot<Bullet005>(s); break;
        case 6: MakeTableShot<Bullet006>(s); break;
        case 8: MakeTableShot<Bullet008>(s); break;
        default: break;
    }
    if (type == 0 || type == 2 || type == 5 || type == 6) RequestShotSound();
}
