#include "game/foe/Boss.h"

#include <cmath>

#include "game/GameGlobals.h"
#include "game/effect/ChargeEffect.h"
#include "game/effect/SpellCardTitle.h"
#include "game/player/MyShip.h"
#include "game/shot/Bullet.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

Boss::Boss(float x_, float y_, int kind_) : Enemy(x_, y_, kind_, 0, 0), speedFactor(SpeedFactor()) {
    isBoss = 1;
}

Boss::Boss(float x_, float y_, int kind_, const BossClass& traits) : Boss(x_, y_, kind_) {
    approachDistance = traits.approachDistance;
}

bool Boss::BeginAttack(const BossClass& c) {
    PhaseChangeStep(c.change);
    return BossPhase < 4;
}

void Boss::ShowPhaseTitle(const BossClass& c) {
    if (BossPhase < 0 || BossPhase >= 4 || c.titles[BossPhase] < 0) return;
    CreateSpellCardTitle(c.titleSet, c.titles[BossPhase]);
}

void Boss::DrawClass(const BossClass& c) { DrawBoss(c.sheetRow, c.walksOnPhaseClock ? frame : frameCount); }

void Boss::GatherSparks() { ::GatherSparks(x, y); }

bool Boss::ReadyToAttack() {
    if (!active) return false;
    UpdateOnScreen();
    facing = DirectionToPlayer(x, y);
    if (approachMode) {
        moving = 1;
        if (IsPlayerInReach()) approachMode = 0;
        else StepTowardPlayer();
        ++frameCount;
        return false;
    }
    if (PhaseTransitionTimer != 0) {
        if (frameCount % 10 == 0) GatherSparks();
        ++frameCount;
        return false;
    }
    return true;
}

void Boss::FinishAttack(bool drift, Drift kind, float step) {
    moving = drift ? 1 : 0;
    if (drift) {
        float dx = static_cast<float>(step * std::cos(facing));
        float dy = static_cast<float>(step * std::sin(facing));
        if (kind == Drift::WholeStep) {
            if (!IsMapObjectAt(MapObjectPool, x + dx, y + dy) && !PushApart(x + dx, y + dy)) {
                x += dx;
                y += dy;
            }
        } else {
            auto blocked = [&](float cx, float cy) {
                return IsMapObjectAt(MapObjectPool, cx, cy) || IsMapObjectAt(MapObject001Pool, cx, cy) ||
                       PushApart(cx, cy);
            };
            if (!blocked(x + dx, y)) x += dx;
            if (!blocked(x, y + dy)) y += dy;
        }
    }
    ++frame;
    ++frameCount;
}

void Boss::StepTowardPlayer() {
    facing = DirectionToPlayer(x, y);
    float dx = static_cast<float>(4.5 * std::cos(facing));
    float dy = static_cast<float>(4.5 * std::sin(facing));
    if (!IsMapObjectAt(MapObjectPool, x + dx, y + dy) && !PushApart(x + dx, y + dy)) {
        x += dx;
        y += dy;
    }
}

bool Boss::IsPlayerInReach() const {
    CTask* head = MyShipPool->active;
    if (head->next == head) return false;
    const MyShip* ship = static_cast<const MyShip*>(head->next);
    double reach = approachDistance + ship->radius;
    double dx = (x - CameraX) - ship->x;
    double dy = (y - CameraY) - (ship->y + 24);
    return reach * reach > dx * dx + dy * dy;
}

void Boss::PhaseChangeStep(const PhaseChange& change) {
    if (lastPhase == BossPhase) return;
    speedFactor = SpeedFactor();
    lastPhase = BossPhase;
    ForEachTask<Bullet>(BulletPool, [&](Bullet* b) {
        b->vanish = VanishFrames;
        b->colour = change.colour;
    });
    if (change.deleteEmitters) {
        ClearTaskPool(Bullet001Pool);
    } else {
        ForEachTask<Bullet001>(Bullet001Pool, [&](Bullet001* b) {
            b->vanish = VanishFrames;
            b->colour = change.colour;
        });
    }
    if (!change.keepLasers) ClearTaskPool(LazerPool);
    ClearTaskPool(EffectPool);
    frame = 0;
}

void Boss::DrawBoss(int sheetRow, int walkCounter) {
    DrawBossSprite(sheetRow, walkCounter);
    if (defeatBurstTimer > 0) SpawnDefeatBurst();
}

void Boss::DrawBossSprite(int sheetRow, int walkCounter) {
    int step = (walkCounter % 64) / 16;
    if (!IbentMode) {
        if (!moving) step = 0;
        if (active) imageIndex = GetMukiFrameToPlayer() + step;
    }
    // Scripts may set any index during an event; the sheet row holds 32 cells.
    if (imageIndex >= 0 && imageIndex < 32)
        DrawRotaGraphF(static_cast<float>(x - CameraX), static_cast<float>(y - CameraY), 1.0, 0,
                       BossSheet[sheetRow][imageIndex], TRUE, FALSE);
}

void Boss::SpawnDefeatBurst() {
    if (defeatBurstTimer % 10 == 0) BurstSparks(x, y);
    --defeatBurstTimer;
}

void StartDefeatBursts() {
    constexpr int16_t BurstFrames = 150;
    ForEachTask<Enemy>(EnemyPool, [](Enemy* e) {
        if (e->isBoss) static_cast<Boss*>(e)->defeatBurstTimer = BurstFrames;
    });
}
