// A room exit: a rectangle that leads into another room. Exits are never
// moved or drawn by a pass, so they stay invisible.
#pragma once

#include "game/task/CMover.h"

class MoveObject : public CMover {
public:
    // Position and size in pixels.
    MoveObject(float x, float y, float size, int entryX, int entryY, int exitAfterIbent, int targetRoom, int width,
               int height);
    void Draw() override;

    int entryX;
    int entryY;
    int exitAfterIbent;  // 1: the exit the stage takes after a beaten boss
    int targetRoom;      // RoomNo
    int width;
    int height;
};
