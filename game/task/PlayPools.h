// The task pools of a play scene, made when play starts and released when it ends.
#pragma once

#include "game/task/TaskPool.h"

extern TaskPool* MyShipPool;        //    5: the player and its decoy (slots from BulletPool)
extern TaskPool* EnemyPool;         //   30
extern TaskPool* BulletPool;        // 6000
extern TaskPool* MapObjectPool;     //  200
extern TaskPool* MoveObjectPool;    //   10
extern TaskPool* IbentPool;         //   10
extern TaskPool* BossFlagPool;      //   10
extern TaskPool* Bullet001Pool;     //   30
extern TaskPool* ItemPool;          //   20
extern TaskPool* LazerPool;         //   40
extern TaskPool* IbentObjectPool;   //   20
extern TaskPool* EffectPool;        //   80
extern TaskPool* SpellCardPool;     //   10
extern TaskPool* CBulletPool;       //  200
extern TaskPool* MapObject001Pool;  //   20
extern TaskPool* TextIbentPool;     //    5
extern TaskPool* WindowEffectPool;  //  100
// Only while the shot game runs (its scene makes it); null otherwise.
// FreePlayPools releases it with the others.
extern TaskPool* IcePool;           // 4000

// The nominal slot size of every play pool.
constexpr int PlayPoolSlotSize = 300;

// Makes the seventeen pools, in the order above.
void CreatePlayPools();
// Destroys every live object of the play pools (the players first, as
// their slots belong to BulletPool), then releases the pools, IcePool too.
void FreePlayPools();
// Set while the play scene releases its pools: what leaves with the scene
// settles nothing (a bonus tally pays only when a room change or a phase end
// clears it). FreePlayPools sets it and clears it when done.
extern bool PlayPoolsReleasing;
// Destroys every live object, IcePool included; the pools stay. Used by the room change.
void ClearPlayPools();
