#include "game/effect/Effect.h"

#include "game/effect/ChargeEffect.h"
#include "game/effect/ShadeEffect.h"
#include "game/effect/Torime.h"
#include "game/task/PlayPools.h"

Effect::Effect(float x_, float y_, double heading_, double speed_)
    : CMover(EffectPool), speed(speed_), heading(heading_) {
    x = x_;
    y = y_;
    alive = 1;
    onScreen = 1;
}

void* TakeEffectSlot() {
    // TakeSlot checks the size of one class; the pool serves four.
    static_assert(sizeof(DarkEffect) <= PoolSlotBytes && sizeof(WhiteEffect) <= PoolSlotBytes &&
                  sizeof(Torime) <= PoolSlotBytes);
    return TakeSlot<ChargeEffect>(EffectPool);
}
