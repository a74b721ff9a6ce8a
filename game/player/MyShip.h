// The player character, and the standing decoy copy the first character can
// leave behind (index -1, world pixels, never tested against anything).
#pragma once

#include <cstdint>

#include "game/task/CMover.h"

class Bullet;
class TaskPool;

class MyShip : public CMover {
public:
    // On a slot the caller took from BulletPool (TakeSlot<MyShip>); listed
    // in MyShipPool, while the slot goes back to BulletPool.
    MyShip(float x, float y, int16_t index, float radius);
    void Move() override;
    void Draw() override;

    // True when the player may not stand at this screen point.
    bool Blocked(float px, float py, TaskPool* pool) const;

    // The eased move that event scripts give the player.
    void MoveSet(float tx, float ty, int n);
    void MoveRun();

    // One frame of hit tests against the enemy shots of pool and the
    // enemies; true once the death wait has run out.
    bool Judge(TaskPool* pool);
    void Damage(Bullet* shot);
    void LoseLife();

    // Actions and abilities; Move calls them in the order each mode wants.
    void Jump();
    void UseBom();
    void Decoy();
    void Shot();
    void IceAttack();
    // Shot game: the enemy lies in the half plane the player faces.
    bool InSight(const CMover& enemy) const;
    // The status display, drawn by the play scene over everything else;
    // the third character's mini-map is part of it.
    void DrawStatus();
    void DrawMiniMap();

    double hp;
    double jumpGauge;
    double easeVX, easeVY;
    double easeAX, easeAY;
    double iceShown;
    int16_t index;
    int16_t muki;
    int16_t hitWait;
    int16_t bom;
    int16_t iceWait;
    int16_t mapMode;
    int16_t decoyStock;
    int16_t deathWait;
    int16_t lockTarget;
    int32_t easeLeft;
    int32_t easeOn;
    int32_t easeTotal;
    int32_t decoyFrame;
    int32_t lives;
    uint8_t jumping;
    uint8_t decoyOn;
    uint8_t lockOn;
    uint8_t alphaOn;
    float easeFromX, easeFromY;
    float jumpHeight;
    float jumpSpeed;
    int16_t lastBurstWait = 0;  // the death wait of the last burst

private:
    void Walk(bool left, bool right, bool down, bool up, bool slow);
    bool BlockedAnywhere(float px, float py) const;
    void StepHorizontal(float dx);
    void StepVertical(float dy);
    void DrawPlayer();
    void DrawDeathBurst();
};

constexpr double PlayerMaxHP = 1800;
constexpr int16_t PlayerHitWait = 120;
constexpr int16_t PlayerDeathWait = 150;
