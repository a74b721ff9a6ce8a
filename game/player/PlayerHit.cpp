#include "game/player/PlayerHit.h"

#include <algorithm>

#include "game/GameGlobals.h"
#include "game/player/MyShip.h"
#include "game/shot/Bullet.h"
#include "game/task/PlayPools.h"
#include "shell/SoundEffect.h"

namespace {

// A graze outside a boss phase scores only while the play's count is below this.
constexpr int GrazeScoreLimit = 1500;

// Squared distance, in single precision, from the player's feet to a world point.
float FeetDistance2(float wx, float wy, float px, float py) {
    const float dx = static_cast<float>(wx - CameraX - px);
    const float dy = static_cast<float>(wy - CameraY - (py + 24));
    return dx * dx + dy * dy;
}

}  // namespace

bool JudgeGraze(Bullet* shot, MyShip* player, float px, float py) {
    const float d2 = FeetDistance2(shot->x, shot->y, px, py);
    const float hit = shot->radius + player->radius;
    if (hit * hit > d2) return true;
    if (player->hitWait != 0 || shot->grazed) return false;
    const float graze = static_cast<float>(shot->radius + 3.5 * player->radius);
    if (graze * graze > d2) {
        shot->grazed = 1;
        if (IcePower < 100) IcePower += 5;
        GrazeCount += 1;
        if (PhaseTimer != 0)
            GrazeBonus += 600;
        else if (GrazeCount < GrazeScoreLimit)
            Score += 300;
        AddRankGauge(1);
    }
    return false;
}

bool TouchesPlayer(const CMover* object, const MyShip* player, float px, float py) {
    const float d2 = FeetDistance2(object->x, object->y, px, py);
    const float r = object->radius + player->radius;
    return r * r > d2;
}

void AddRankGauge(int n) { RankGauge = std::min(RankGauge + n, (Nanido + 1) * 300); }

bool MyShip::Judge(TaskPool* pool) {
    // In the air nothing reaches the player, and the death wait holds.
    if (index < 0 || jumping) return false;
    if (deathWait > 0) {
        deathWait -= 1;
        if (deathWait <= 0) return true;
    }
    ForEachTask<Bullet>(pool, [this](Bullet* shot) {
        if (shot->onScreen && JudgeGraze(shot, this, x, y)) {
            Damage(shot);
            delete shot;
        }
    });
    ForEachTask<CMover>(EnemyPool, [this](CMover* enemy) {
        if (!enemy->onScreen || !TouchesPlayer(enemy, this, x, y)) return;
        if (deathWait == 0) {
            if (hitWait == 0) hp -= 30;
            if (hp <= 0) LoseLife();
        }
        // Standing in an enemy keeps the hit wait topped up.
        hitWait = PlayerHitWait;
    });
    return false;
}

void MyShip::Damage(Bullet* shot) {
    const double base = shot->startRadius;
    if (hitWait != 0) {
        hp = std::max(0.0, hp - base * 4 / (10 - 3 * Nanido));
        return;
    }
    if (deathWait == 0) {
        hp = std::max(0.0, hp - base * (8 + 1.8 * Nanido));
        if (hp == 0) LoseLife();
    }
    if (SelectedCharacter == 0 && decoyOn) {
        decoyOn = 0;
        decoyFrame = 0;
        ForEachTask<MyShip>(MyShipPool, [](MyShip* ship) {
            if (ship->index < 0) delete ship;
        });
    }
    hitWait = PlayerHitWait;
    SoundEffectRequest[SeHit] = 1;
    if (Nanido != 3) RankGauge = RankGauge * 7 / 10;
}

void MyShip::LoseLife() {
    if (lives > 0) {
        lives -= 1;
        hp = PlayerMaxHP;
    } else {
        deathWait = PlayerDeathWait;
    }
}
