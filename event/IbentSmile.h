// The smiling balloon two bosses leave in IbentObjectPool during a battle. It
// is no IbentObject: it has no pose cell and no eased move, and waits unseen
// until the event after the boss runs the actors.
#pragma once

#include "game/task/CMover.h"

class IbentSmile : public CMover {
public:
    // World pixels, on a slot from TakeIbentObjectSlot.
    IbentSmile(float x, float y);

    void Move() override;
    void Draw() override;

    int life = 100;
    float drawX = 0, drawY = 0;
    double widthScale = 0.1;
    double heightScale = 1.0;
};

// Reports through RecordMake ("IbentSmile", x, y), then makes the smile when
// IbentObjectPool has a free slot; true when it was made.
bool CreateIbentSmile(float x, float y);
