#include "game/effect/ScorePlusEffect.h"

#include <algorithm>
#include <climits>
#include <new>

#include "game/GameGlobals.h"
#include "game/effect/SpellCardTitle.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {

constexpr int PaymentStep = 1000;
constexpr int HoldFrames = 80;

// Bonuses of a damaged table may lie near the int range: sums saturate.
int Saturated(double v) { return static_cast<int>(std::clamp(v, double(INT_MIN), double(INT_MAX))); }

int Multiplied(double sum, int percent) { return Saturated(sum * percent / 100); }

void Pay(int points) { Score = Saturated(static_cast<double>(Score) + points); }

}  // namespace

ScorePlusEffect::ScorePlusEffect(float x_, float y_, int percent_)
    : CMover(SpellCardPool),
      total(SpellBonus),
      percent(percent_),
      special(SpecialBonus),
      graze(GrazeBonus),
      shownSpecial(SpecialBonus),
      shownGraze(GrazeBonus) {
    param = 1;
    x = x_;
    y = y_;
    alive = 1;
    std::fill(std::begin(lineOffset), std::end(lineOffset), startOffset);
}

ScorePlusEffect::~ScorePlusEffect() {
    if (!PlayPoolsReleasing) Pay(Unpaid());
}

int ScorePlusEffect::Unpaid() const {
    // As the tally itself would go on: only pools above 0 fold in, each
    // saturating, and only a positive rest is paid.
    int rest = total;
    if (hold == 0) {
        if (graze > 0) rest = Saturated(static_cast<double>(rest) + graze);
        if (special > 0) rest = Saturated(static_cast<double>(rest) + special);
        rest = Multiplied(rest, percent);
    }
    return std::max(rest, 0);
}

void ScorePlusEffect::Move() {
    if (linesIn) Tally();
    else if (hold == 0) SlideIn();
    else SlideOut();
    ++frame;
}

void ScorePlusEffect::SlideIn() {
    for (float& offset : lineOffset) {
        if (offset > 0) {
            offset -= slideStep;
            return;
        }
    }
    linesIn = 1;
}

void ScorePlusEffect::Tally() {
    if (graze > 0) {
        total = Saturated(static_cast<double>(total) + graze);
        graze = 0;
        return;
    }
    if (special > 0) {
        total = Saturated(static_cast<double>(total) + special);
        special = 0;
        return;
    }
    if (hold > 1 && --hold == 1) linesIn = 0;
    if (hold == 0) {
        total = Multiplied(total, percent);
        hold = total > 0 ? 1 : HoldFrames;
    }
    if (total > PaymentStep) {
        Pay(PaymentStep);
        total -= PaymentStep;
    } else if (total > 0) {
        Pay(total);
        total = 0;
        hold = HoldFrames;
    }
}

void ScorePlusEffect::SlideOut() {
    for (float& offset : lineOffset) {
        if (offset < startOffset) {
            offset += slideStep;
            return;
        }
    }
    alive = 0;
}

void ScorePlusEffect::Draw() {
    static const char* const labels[4] = {"SPELL BONUS", "TIME BONUS", "SPECIAL BONUS", "GRAZE BONUS"};
    for (int i = 0; i < 4; ++i) {
        const int left = static_cast<int>(x + lineOffset[i]);
        const int top = static_cast<int>(y - 15 * i);
        DrawFormatStringToHandle(left, top, ColorWhite, FontHandle[1], "%s", labels[i]);
        const int valueLeft = static_cast<int>(x + lineOffset[i] + 140);
        switch (i) {
            case 0: DrawFormatStringToHandle(valueLeft, top, ColorWhite, FontHandle[1], "%10d", total); break;
            case 1:  // "×　" in Shift-JIS, then the percentage as a factor
                DrawFormatStringToHandle(valueLeft, top, ColorWhite, FontHandle[1], "\x81\x7E\x81\x40%8.2f",
                                         percent / 100.0);
                break;
            case 2: DrawFormatStringToHandle(valueLeft, top, ColorWhite, FontHandle[1], "%10d", shownSpecial); break;
            default: DrawFormatStringToHandle(valueLeft, top, ColorWhite, FontHandle[1], "%10d", shownGraze); break;
        }
    }
}

void CreateScorePlusEffect(float x, float y, int percent) {
    MakeRecord r;
    r.maker = "ScorePlusEffect";
    r.x = x;
    r.y = y;
    r.param = percent;
    RecordMake(r);
    if (void* slot = TakeSpellCardSlot()) new (slot) ScorePlusEffect(x, y, percent);
}
