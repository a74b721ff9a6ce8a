// The common part of every enemy and boss: all of them live in EnemyPool.
#pragma once

#include "game/task/CMover.h"
#include "game/task/PlayPools.h"
#include "game/task/TaskPool.h"

class Enemy : public CMover {
public:
    double facing = 0;  // radians, y grows downward
    double speed = 1.5;
    double moveVelocityX = 0, moveVelocityY = 0;
    double moveAccelX = 0, moveAccelY = 0;
    int kind = 0;
    int dataIndex = 0;  // row of the room's EnemyData section; index into KilledEnemies
    int imageIndex = 0;
    int hp = 1000;
    int maxHp = 1000;
    int counter = 0;  // steps left of the eased move (Enemy2 also counts wander frames here)
    int moveActive = 0;
    int moveSteps = 0;
    unsigned char awake = 0;
    unsigned char active = 0;
    unsigned char isBoss = 0;
    float moveStartX = 0, moveStartY = 0;

    Enemy(float x, float y, int kind, float radius, int dataIndex);
    ~Enemy() override = default;  // the one destructor of every enemy and boss

    bool SeesPlayerWithin(int near) const;
    void SlideMove(float dx, float dy);
    bool PushApart(float cx, float cy);

    // The eased move shared with scripts: over n steps the enemy covers
    // d (1 - (1 - k/n)^2) of the way, k = 0 .. n - 1.
    void MoveSet(float targetX, float targetY, int steps);
    void MoveRun();

    // Shot game: player shots and ice wear the hit points down.
    bool TakeShotHits();  // true when an ordinary enemy died
    void TakeIceHits();

    int GetMukiRowToPlayer() const;
    int GetMukiFrameToPlayer() const;

private:
    bool RunOutOfHitPoints();
};

// The creation step for EnemyPool: the head of its free list, or null when full.
template <class T>
void* TakeEnemySlot() {
    return TakeSlot<T>(EnemyPool);
}

// The 16 x 16 box around the point meets one of the pool's squares.
bool IsMapObjectAt(TaskPool* pool, float x, float y);

// Direction from (x, y) to the position the player publishes, in single precision.
float DirectionToPlayer(float x, float y);

// First cell of the four-row, three-column sheet row facing the angle.
int GetMukiRow(double angle);
