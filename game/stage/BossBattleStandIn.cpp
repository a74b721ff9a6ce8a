// Stand-ins for the boss battle control until game/stage/BossBattle.cpp
// lands: a battle that never ends and places no flags. That file replaces
// this one.
#include "game/stage/Stage.h"

void JudgeBossFlags() {}
bool Stage::StepBossFlags(bool) { return false; }
void Stage::PlaceFirstBossFlag() {}
