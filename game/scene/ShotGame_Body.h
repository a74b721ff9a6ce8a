// The shot game's play scene: the story scene's frame with the player's
// shots, the ice and the enemies' gauges, and no scripted-event mode.
#pragma once

#include <cstdint>

#include "game/scene/Game_Body.h"

class ShotGame_Body : public Game_Body {
public:
    // On an SGStage for SelectedStage; makes IcePool, which the pools'
    // release frees with the others.
    ShotGame_Body();

    char Run() override;
    void Draw() override;
    bool Judge() override;
    void Update() override;
};

// The shot game's own passes.
// Each enemy takes the player shots touching it; one that dies goes at once.
void JudgeShotHits();
// The hit-point ring of every enemy on screen.
void DrawEnemyGauges();
// The ring's percent: -100 x hp / maxHp, truncated toward zero; 0 when
// maxHp is not positive.
int64_t EnemyGaugePercent(int hp, int maxHp);
