#include "game/stage/MoveObject.h"

#include "game/GameGlobals.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

MoveObject::MoveObject(float x_, float y_, float size, int entryX_, int entryY_, int exitAfterIbent_,
                       int targetRoom_, int width_, int height_)
    : CMover(MoveObjectPool) {
    x = x_;
    y = y_;
    radius = size;
    param = 1;
    alive = 1;
    entryX = entryX_;
    entryY = entryY_;
    exitAfterIbent = exitAfterIbent_;
    targetRoom = targetRoom_;
    width = width_;
    height = height_;
}

void MoveObject::Draw() {
    const int sx = static_cast<int>(x - CameraX), sy = static_cast<int>(y - CameraY);
    DrawBox(sx, sy, sx + width, sy + height, ColorWhite, TRUE);
}
