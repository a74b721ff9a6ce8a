// Turns one enemy row of a room's EnemyData table into an enemy object.
#pragma once

class Enemy;

// The class comes from the selected stage and the row's kind; null when the
// pool is full or the kind makes no class on the second stage.
Enemy* CreateEnemy(int dataIndex, int pattern, float x, float y, int kind, int colour, float radius);
