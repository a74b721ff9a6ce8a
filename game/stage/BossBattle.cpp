#include "game/stage/BossBattle.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "game/GameGlobals.h"
#include "game/effect/ScorePlusEffect.h"
#include "game/foe/Boss.h"
#include "game/player/MyShip.h"
#include "game/stage/BossFlag.h"
#include "game/stage/Stage.h"
#include "game/task/PlayPools.h"

namespace {

// A flag of the phase at its tile, its arrow toward the phase's next flag.
void PlaceFlag(const BossFlagTable& t, int phase, int k, double arrow) {
    void* slot = TakeSlot<BossFlag>(BossFlagPool);
    if (!slot) return;
    new (slot) BossFlag(32.0f * t.FlagColumn(phase, k), 32.0f * t.FlagRow(phase, k), k % 8, 32, arrow);
}

double ArrowBetween(const BossFlagTable& t, int phase, int from, int to) {
    // In double: the tiles of a damaged table may lie an int apart.
    return std::atan2(double(t.FlagRow(phase, to)) - t.FlagRow(phase, from),
                      double(t.FlagColumn(phase, to)) - t.FlagColumn(phase, from));
}

// A damaged table may hold any hit-point value: sums and products saturate.
int Saturated(double v) { return static_cast<int>(std::clamp(v, double(INT_MIN), double(INT_MAX))); }

BossFlagTable& FlagsOf(Stage& stage) {
    if (!stage.bossFlags) stage.bossFlags = new BossFlagTable();
    return *stage.bossFlags;
}

}  // namespace

int TimeBonusPercent() { return PhaseTimer == 0 ? 0 : PhaseTimer * 100 / 7200 + 25; }

void Stage::PlaceFirstBossFlag() {
    const BossFlagTable& t = FlagsOf(*this);
    GrazeBonus = 0;
    SpecialBonus = 0;
    // Every phase is worth what the first one is.
    SpellBonus = Saturated(static_cast<double>(t.PhaseHP(0)) * (Nanido + 1) * 2);
    PlaceFlag(t, BossPhase, 0, ArrowBetween(t, BossPhase, 0, 1));
}

void JudgeBossFlags() {
    ForEachTask<MyShip>(MyShipPool, [](MyShip* ship) {
        if (ship->jumping || ship->index < 0) return;
        const float px = ship->x, feetY = ship->y + 24;
        CTask* head = BossFlagPool->active;
        for (CTask* t = head->next; t != head; t = t->next) {
            BossFlag* flag = static_cast<BossFlag*>(t);
            if (flag->touched) continue;
            const double fx = flag->x - CameraX, fy = flag->y - CameraY;
            if (px + 8 >= fx && px - 8 <= fx + flag->radius && feetY + 8 >= fy && feetY - 8 <= fy + flag->radius) {
                flag->touched = 1;
                return;
            }
        }
    });
}

bool Stage::StepBossFlags(bool timeOut) {
    BossFlagTable& t = FlagsOf(*this);
    if (PhaseTransitionTimer == 0) {
        bool over = timeOut;
        BossFlag* touched = nullptr;
        ForEachTask<BossFlag>(BossFlagPool, [&](BossFlag* f) {
            if (!touched && f->touched && !f->counted) touched = f;
        });
        if (touched) {
            ++t.Progress();
            ++FlagsTouched;
            const int count = t.FlagCount(BossPhase);
            touched->counted = 1;
            if (t.Progress() >= count) {
                over = true;
            } else {
                const int k = t.Progress();
                PlaceFlag(t, BossPhase, k, k + 1 < count ? ArrowBetween(t, BossPhase, k, k + 1) : -1.0);
            }
        }
        if (over) {
            // Also when time ran out with flags touched: the next phase
            // starts from its first flag.
            t.Progress() = 0;
            if (BossPhase + 1 >= BossPhaseCount) {
                ++BossPhase;
                endCount = 150;
                PhaseTransitionTimer = 150;
                StartDefeatBursts();
                if (SpellBonus > 0) {
                    const float f = TimeBonusPercent() / 100.0f;
                    const float pay = static_cast<float>(static_cast<long long>(SpellBonus) + GrazeBonus + SpecialBonus) * f;
                    Score = Saturated(static_cast<double>(Score) + Saturated(pay));
                }
                SpellBonus = 0;
            } else {
                ClearTaskPool(SpellCardPool);
                ClearTaskPool(BossFlagPool);
                PhaseTransitionTimer = 100;
            }
        }
    } else if (endCount == 0) {
        if (PhaseTransitionTimer == 100) CreateScorePlusEffect(ScorePlusX, ScorePlusY, TimeBonusPercent());
        if (--PhaseTransitionTimer == 0) {
            ++BossPhase;
            BossPhaseHP = t.PhaseHP(BossPhase + 1);
            PlaceFirstBossFlag();
            PhaseTimer = t.FlagCount(BossPhase) * (ShotMode ? 2400 : 1200);
            if (PhaseTimer == 0) PhaseTimer = 7200;
            PhaseTimeLimit = PhaseTimer;
            FlagsTouched = 0;
        }
    }
    return endCount > 0 && --endCount == 0;
}

bool StepShotBossPhase(Stage& stage) {
    const BossFlagTable& t = FlagsOf(stage);
    if (PhaseTransitionTimer == 0) {
        if (BossHPOut) {
            BossHPOut = 0;
            if (BossPhase + 1 >= BossPhaseCount) {
                // The last phase stays the phase; its tally comes with the countdown.
                stage.endCount = 150;
                PhaseTransitionTimer = 150;
                StartDefeatBursts();
            } else {
                ClearTaskPool(SpellCardPool);
                PhaseTransitionTimer = 100;
            }
        }
    } else {
        if (PhaseTransitionTimer == 100) CreateScorePlusEffect(ScorePlusX, ScorePlusY, TimeBonusPercent());
        if (--PhaseTransitionTimer == 0) {
            ++BossPhase;
            BossPhaseHP = t.PhaseHP(BossPhase + 1);
            PhaseTimer = PhaseTimeLimit = t.FlagCount(BossPhase) * 1200;
            SpellBonus = GrazeBonus = SpecialBonus = 0;
        }
    }
    return stage.endCount > 0 && --stage.endCount == 0;
}
