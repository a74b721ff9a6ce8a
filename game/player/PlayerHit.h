// The player's side of the hit pass: shots that hit or graze, enemies that
// touch. Every test is made at the player's feet, 24 pixels below its centre.
#pragma once

class Bullet;
class CMover;
class MyShip;

// True when the shot hits the player standing at the screen point (px, py);
// otherwise a near miss may count as a graze.
bool JudgeGraze(Bullet* shot, MyShip* player, float px, float py);
// True when the object's circle overlaps the player's.
bool TouchesPlayer(const CMover* object, const MyShip* player, float px, float py);
// RankGauge += n, capped by the difficulty.
void AddRankGauge(int n);
