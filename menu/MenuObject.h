#pragma once

#include "game/task/CMover.h"
#include "game/task/TaskPool.h"

// The pool of the title's falling sprites; made and released by the menu holder.
extern TaskPool* MenuObjectPool;
constexpr int MenuObjectCapacity = 100;
constexpr int MenuObjectSlotSize = 200;

// A sprite that falls across the title, turning and flipping, for 455 frames.
class MenuObject : public CMover {
public:
    MenuObject(float x, float y, double speed, double heading, double spin, double spinSpeed);
    void Move() override;
    void Draw() override;

    double heading;  // radians, y grows downward
    double spin;
    double spinSpeed;
    double speed;  // pixels per frame
};
