#include "support/PlayWorld.h"

#include <new>

#include "game/GameGlobals.h"
#include "game/task/PlayPools.h"
#include "platform/Headless.h"
#include "shell/SoundEffect.h"

Dot::Dot(TaskPool* pool, float x_, float y_, float radius_) : CMover(pool) {
    x = x_;
    y = y_;
    radius = radius_;
    alive = 1;
    onScreen = 1;
}

Dot* PlaceDot(TaskPool* pool, float x, float y, float radius) {
    void* slot = TakeSlot<Dot>(pool);
    return slot ? new (slot) Dot(pool, x, y, radius) : nullptr;
}

void PlayWorld::SetUp() {
    headless::UseHeadlessBackend();
    CreatePlayPools();
    CameraX = CameraY = 0;
    Score = 0;
    IcePower = 0;
    ShotMode = 0;
    IbentMode = 0;
    ClearSoundEffectRequests();
}

void PlayWorld::TearDown() { FreePlayPools(); }
