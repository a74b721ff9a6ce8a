// The shot game's abilities of the player: the lock-on, firing, and the
// freeze that turns the enemy shots around it into ice.
#include <cmath>

#include "game/GameGlobals.h"
#include "game/foe/Enemy.h"
#include "game/player/CBullet.h"
#include "game/player/Ice.h"
#include "game/player/MyShip.h"
#include "game/shot/Bullet.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "shell/Input.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

int HoldCount(int slot) { return CheckStatePad(KeyConfigTable[slot]); }

// Facing in whole degrees: direction d = muki / 4 (0 up, clockwise), 0 = right.
int FacingDegrees(int16_t muki) { return muki / 4 * 45 - 90; }

}  // namespace

// An enemy is in sight in the half plane in front of the player: on screen,
// and within 90 degrees of the facing, measured from the player's centre.
bool MyShip::InSight(const CMover& enemy) const {
    if (!enemy.onScreen) return false;
    const double sx = enemy.x - CameraX, sy = enemy.y - CameraY;
    int diff = static_cast<int>(std::atan2(sy - y, sx - x) * 180 / Pi) - FacingDegrees(muki);
    while (diff > 180) diff -= 360;
    while (diff < -180) diff += 360;
    return diff >= -90 && diff <= 90;
}

void MyShip::Shot() {
    bool target = false;
    float targetX = 0, targetY = 0;
    if (!jumping && HoldCount(KeySlotSlow) > 0) {
        // The lock is a place in the enemy list: when an enemy ahead of the
        // locked one goes, the lock passes to the one that moves up.
        if (lockOn) {
            int index = 0;
            bool kept = false;
            ForEachTask<CMover>(EnemyPool, [&](CMover* e) {
                if (index++ != lockTarget) return;
                if (InSight(*e)) {
                    kept = true;
                    targetX = e->x;
                    targetY = e->y;
                }
            });
            if (kept) {
                target = true;
            } else {
                lockOn = 0;
                lockTarget = -1;
            }
        }
        if (!lockOn) {
            int index = 0;
            ForEachTask<CMover>(EnemyPool, [&](CMover* e) {
                if (!lockOn && InSight(*e)) {
                    lockOn = 1;
                    lockTarget = static_cast<int16_t>(index);
                    targetX = e->x;
                    targetY = e->y;
                    target = true;
                }
                ++index;
            });
        }
    } else if (lockOn) {
        lockOn = 0;
        lockTarget = -1;
    }

    if (jumping) return;
    const int hold = HoldCount(KeySlotSkip);
    if (hold != 1 && !(hold >= 10 && hold % 10 == 0)) return;
    const double a = target ? std::atan2(targetY - CameraY - y, targetX - CameraX - x)
                            : FacingDegrees(muki) * Pi / 180;
    const float sx = static_cast<float>(x + CameraX);
    const float sy = static_cast<float>(y + CameraY + 6 + 8 * std::sin(a));
    MakeRecord r;
    r.maker = "CBullet";
    r.x = sx;
    r.y = sy;
    r.x2 = targetX;
    r.y2 = targetY;
    r.angle = static_cast<float>(a);
    r.speed = 7;
    RecordMake(r);
    if (void* slot = TakeSlot<CBullet>(CBulletPool)) new (slot) CBullet(sx, sy, static_cast<float>(a), 7, 16);
}

void MyShip::IceAttack() {
    iceShown = IcePower;
    if (IcePower > 30 && iceWait == 0 && HoldCount(KeySlotCancel) > 30) {
        iceWait = static_cast<int16_t>(IcePower / 100 * 220);
        IcePower = 0;
    }
    if (iceWait <= 0) return;
    if (iceWait > 50) {
        ForEachTask<Bullet>(BulletPool, [&](Bullet* shot) {
            if (!shot->onScreen) return;
            const double dx = shot->x - CameraX - x, dy = shot->y - CameraY - y;
            const double reach = shot->radius + 80.0;
            if (dx * dx + dy * dy >= reach * reach) return;
            FreezeShot(*shot);
            delete shot;
        });
    }
    if (--iceWait == 0) {
        ForEachTask<Enemy>(EnemyPool, [](Enemy* e) { e->TakeIceHits(); });
        ForEachTask<Ice>(IcePool, [](Ice* ice) { ice->vanish = IceMeltFrames; });
    }
}
