// The room's cast from other folders: the player, the enemies and bosses,
// the items. The stage places them through these calls.
#pragma once

void PlaceBoss(float x, float y, int bossId);
// index: the enemy's row in the room's table (for KilledEnemies).
void PlaceEnemy(int index, int pattern, float x, float y, int kind, int colour);
void PlaceItem(float x, float y, int kind, int slot);
