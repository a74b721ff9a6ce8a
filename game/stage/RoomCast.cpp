// The stage's work on the room's players, enemies and items. Stand-ins until
// the player, the enemies and the items land: a room without them.
#include "game/stage/RoomCast.h"

#include "game/stage/MoveObject.h"
#include "game/stage/Stage.h"

void Stage::CreatePlayer(float, float) {}
void Stage::CarryPlayerValues() {}
MoveObject* Stage::FindTakenExit() const { return nullptr; }
void Stage::SetEnemyHP(int) {}
void Stage::ActivateEnemies() {}

void PlaceBoss(float, float, int) {}
void PlaceEnemy(int, int, float, float, int, int) {}
void PlaceItem(float, float, int, int) {}
