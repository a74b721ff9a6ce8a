// The boss battle's phases: flags touched in the story game, the boss's hit
// points in the shot game, the time limit of each phase and its bonuses.
// The stage runs it from its Step; the control itself is the Stage members
// PlaceFirstBossFlag and StepBossFlags.
#pragma once

// The phase's time bonus in percent: 25 to 125 by the time left, 0 when the
// phase has no time left (or no limit).
int TimeBonusPercent();
