// The hit and shadow passes that both play scenes run.
#pragma once

void DrawEnemyShadows();
void DrawBulletShadows();
// Deletes every enemy shot that lies in a pushable object or decoration.
void BlockEnemyBullets();
// True when a player's death wait ran out (that player is deleted).
bool JudgePlayerHit();
// Lasers that have turned harmful hit the players; never ends play itself.
bool JudgeLazerHit();
bool JudgeItemPickup(); // always false
// The status display of every player.
void DrawPlayerStatus();
