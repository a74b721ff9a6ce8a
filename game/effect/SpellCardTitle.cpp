#include "game/effect/SpellCardTitle.h"

#include <new>

#include "game/effect/ScorePlusEffect.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

SpellCardTitle::SpellCardTitle(float x_, float y_, int set_, int titleIndex_)
    : CMover(SpellCardPool), set(set_), titleIndex(titleIndex_) {
    param = 1;
    x = x_;
    y = y_;
    alive = 1;
}

void SpellCardTitle::Move() {
    if (frame < 50) zoom -= 0.08;
    if (frame >= 70 && frame < 105) y -= 8;
    ++frame;
}

void SpellCardTitle::Draw() {
    // A set or index past the table has no title.
    if (set < 0 || set >= 4 || titleIndex < 0 || titleIndex >= 10) return;
    const float w = static_cast<float>(360 * zoom), h = static_cast<float>(80 * zoom);
    DrawModiGraphF(x - w, y, x, y, x, y + h, x - w, y + h, SpellCardImage[set][titleIndex], TRUE);
}

void* TakeSpellCardSlot() {
    static_assert(sizeof(ScorePlusEffect) <= PoolSlotBytes);
    return TakeSlot<SpellCardTitle>(SpellCardPool);
}

void CreateSpellCardTitle(int set, int titleIndex) {
    MakeRecord r;
    r.maker = "SpellCardTitle";
    r.x = SpellCardTitleX;
    r.y = SpellCardTitleY;
    r.A = set;
    r.B = titleIndex;
    RecordMake(r);
    if (void* slot = TakeSpellCardSlot()) new (slot) SpellCardTitle(SpellCardTitleX, SpellCardTitleY, set, titleIndex);
}
