// The boss battle's phases: flags touched in the story game, the boss's hit
// points in the shot game, the time limit of each phase and its bonuses.
// The stage runs it from its Step; the control itself is the Stage members
// PlaceFirstBossFlag and StepBossFlags.
#pragma once

class Stage;

// Shot game, every battle frame: a boss whose hit points ran out ends its
// phase. True when the end countdown after the last phase is over. (A phase
// that runs out of time is ended by Stage::StepBossFlags(true).)
bool StepShotBossPhase(Stage& stage);

// The phase's time bonus in percent: 25 to 125 by the time left, 0 when the
// phase has no time left (or no limit).
int TimeBonusPercent();
