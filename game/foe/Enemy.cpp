#include "game/foe/Enemy.h"

#include <cmath>

#include "game/GameGlobals.h"
#include "game/player/MyShip.h"
#include "game/shot/Emitters.h"
#include "game/stage/Stage.h"

Enemy::Enemy(float x_, float y_, int kind_, float radius_, int dataIndex_) : CMover(EnemyPool) {
    x = x_;
    y = y_;
    alive = 1;
    radius = radius_;
    kind = kind_;
    dataIndex = dataIndex_;
}

float DirectionToPlayer(float x, float y) {
    float dx = PlayerWorldX - x;
    float dy = PlayerWorldY - y;
    return static_cast<float>(std::atan2(dy, dx));
}

bool Enemy::SeesPlayerWithin(int near) const {
    double c = std::cos(facing);
    double s = std::sin(facing);
    bool seen = false;
    ForEachTask<MyShip>(MyShipPool, [&](MyShip* ship) {
        if (seen) return;
        // The decoy copy already stands in world pixels.
        double px = ship->x, py = ship->y;
        if (ship->index >= 0) {
            px += CameraX;
            py += CameraY;
        }
        double dx = px - x, dy = py - y;
        double d2 = dx * dx + dy * dy;
        double r = ship->radius;
        if ((near + r) * (near + r) > d2) seen = true;
        else if (300 * (dx * c + dy * s) > 58000 && (300 + r) * (300 + r) > d2) seen = true;
    });
    return seen;
}

void Enemy::SlideMove(float dx, float dy) {
    bool blockedX = false, blockedY = false;
    ForEachTask<CMover>(MapObjectPool, [&](CMover* o) {
        float cx = o->x + 16, cy = o->y + 16;
        float ax = x + dx - cx, ay = y - cy;
        if (ax * ax + ay * ay < 576) blockedX = true;
        float bx = x - cx, by = y + dy - cy;
        if (bx * bx + by * by < 576) blockedY = true;
    });
    if (!blockedX) x += dx;
    if (!blockedY) y += dy;
}

bool Enemy::PushApart(float cx, float cy) {
    CTask* head = EnemyPool->active;
    for (CTask* t = head->next; t != head; t = t->next) {
        Enemy* o = static_cast<Enemy*>(t);
        if (o == this || o->dataIndex == dataIndex) continue;
        float reach = o->radius + radius;
        float ox = o->x - cx, oy = o->y - cy;
        if (reach * reach <= ox * ox + oy * oy) continue;
        float ux = o->x - x, uy = o->y - y;
        float d = std::sqrt(ux * ux + uy * uy);
        float overlap = reach - d;
        if (d > 0) {
            ux /= d;
            uy /= d;
        }
        o->x += overlap / 2 * ux;
        o->y += overlap / 2 * uy;
        x -= overlap / 2 * ux;
        y -= overlap / 2 * uy;
        return true;
    }
    return false;
}

bool IsMapObjectAt(TaskPool* pool, float px, float py) {
    CTask* head = pool->active;
    for (CTask* t = head->next; t != head; t = t->next) {
        CMover* o = static_cast<CMover*>(t);
        if (o->x <= px + 8 && px - 8 <= o->x + o->radius && o->y <= py + 8 && py - 8 <= o->y + o->radius) return true;
    }
    return false;
}

void Enemy::MoveSet(float tx, float ty, int n) {
    // A count below 1 would divide by zero and never finish: no move.
    if (n < 1) return;
    counter = n;
    moveSteps = n;
    moveActive = 1;
    moveStartX = x;
    moveStartY = y;
    moveVelocityX = 2.0 * (x - tx) / n;
    moveAccelX = 2.0 * (x - tx) / (static_cast<double>(n) * n);
    moveVelocityY = 2.0 * (y - ty) / n;
    moveAccelY = 2.0 * (y - ty) / (static_cast<double>(n) * n);
}

void Enemy::MoveRun() {
    if (!moveActive) return;
    double k = moveSteps - counter;
    float nx = static_cast<float>(moveStartX - (moveVelocityX * k - moveAccelX * k * k / 2));
    float ny = static_cast<float>(moveStartY - (moveVelocityY * k - moveAccelY * k * k / 2));
    if (!IsMapObjectAt(MapObjectPool, nx, ny)) {
        x = nx;
        y = ny;
    }
    if (--counter <= 0) moveActive = 0;
}

namespace {

// The transition timer keeps its last value after a battle until the next
// boss room is set up; only a battle still running shields the enemies.
bool ShieldedByBattle() { return PhaseTransitionTimer > 0 && (!CurrentStage || CurrentStage->bossBattle); }

bool Touches(const CMover& a, const CMover& b) {
    float reach = a.radius + b.radius;
    float dx = a.x - b.x, dy = a.y - b.y;
    return reach * reach > dx * dx + dy * dy;
}

}  // namespace

bool Enemy::TakeShotHits() {
    if (ShieldedByBattle()) return false;
    CTask* head = CBulletPool->active;
    for (CTask* t = head->next; t != head;) {
        CMover* shot = static_cast<CMover*>(t);
        t = t->next;
        if (!Touches(*shot, *this)) continue;
        delete shot;
        hp -= 100;
        if (IcePower < 100) IcePower += 2;
        if (hp < 0) return RunOutOfHitPoints();
    }
    return false;
}

void Enemy::TakeIceHits() {
    if (ShieldedByBattle() || !IcePool) return;
    int hits = 0;
    CTask* head = IcePool->active;
    for (CTask* t = head->next; t != head;) {
        CMover* ice = static_cast<CMover*>(t);
        t = t->next;
        if (!Touches(*ice, *this)) continue;
        delete ice;
        hp -= 200;
        if (hp < 0) {
            RunOutOfHitPoints();
            return;
        }
        if (++hits >= 16) return;
    }
}

bool Enemy::RunOutOfHitPoints() {
    if (isBoss) {
        hp = maxHp = BossPhaseHP;
        BossHPOut = 1;
        return false;
    }
    MakeBullet039(x, y, 0, 0, 0, 0);  // the dying enemy's counter-burst
    Score += 800;
    if (dataIndex >= 0 && dataIndex < 30 && CurrentRoomRow >= 0 && CurrentRoomRow < 5 && CurrentRoomColumn >= 0 &&
        CurrentRoomColumn < 5)
        KilledEnemies[CurrentRoomRow][CurrentRoomColumn][dataIndex] = 1;
    alive = 0;
    return true;
}

namespace {

int FacingDegrees(double a) { return static_cast<int>(std::floor(a * 57.295779513082195 + 3.1415926535898)) + 180; }

}  // namespace

int GetMukiRow(double a) {
    int d = FacingDegrees(a);
    if (d >= 45 && d <= 134) return 0;
    if (d >= 135 && d <= 224) return 3;
    if (d >= 225 && d <= 314) return 6;
    return 9;
}

int Enemy::GetMukiRowToPlayer() const { return GetMukiRow(DirectionToPlayer(x, y)); }

int Enemy::GetMukiFrameToPlayer() const {
    int d = FacingDegrees(DirectionToPlayer(x, y));
    if (d >= 65 && d <= 114) return 0;
    if (d >= 115 && d <= 154) return 4;
    if (d >= 155 && d <= 204) return 8;
    if (d >= 205 && d <= 244) return 12;
    if (d >= 245 && d <= 294) return 16;
    if (d >= 295 && d <= 334) return 20;
    if (d >= 25 && d <= 64) return 28;
    return 24;
}
