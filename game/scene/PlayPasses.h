// The hit and shadow passes that both play scenes run.
#pragma once

void DrawEnemyShadows();
void DrawBulletShadows();
// Deletes every enemy shot that lies in a pushable object or decoration.
void BlockEnemyBullets();
// True when a player's death wait ran out (that player is deleted).
bool JudgePlayerHit();
bool JudgeLazerHit();   // always false
bool JudgeItemPickup(); // always false
// The status display of every player.
void DrawPlayerStatus();
