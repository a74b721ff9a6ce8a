#include "event/IbentSmile.h"

#include <new>

#include "event/IbentObject.h"
#include "game/GameGlobals.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {

void DrawRect(float left, float top, float right, float bottom, int handle) {
    DrawModiGraphF(left, top, right, top, right, bottom, left, bottom, handle, TRUE);
}

}  // namespace

IbentSmile::IbentSmile(float x_, float y_) : CMover(IbentObjectPool), drawX(x_), drawY(y_) {
    param = 1;
    x = x_;
    y = y_;
    alive = 1;
}

void IbentSmile::Move() {
    const int f = frame;
    if (f < 10)
        drawY -= 4;
    else if (f < 19)
        widthScale += 0.1;
    frame += 1;
    // Nothing removes an actor: an expired smile stays as last drawn.
    if (frame > life + 19) alive = 0;
}

void IbentSmile::Draw() {
    const float sx = static_cast<float>(drawX - CameraX), sy = static_cast<float>(drawY - CameraY);
    const float halfW = static_cast<float>(16 * widthScale), halfH = static_cast<float>(16 * heightScale);
    DrawRect(sx - halfW, sy - halfH, sx + halfW, sy + halfH, StageEffectImage[2]);
    if (frame >= 20) DrawRect(sx - 7, sy - 7, sx + 9, sy + 9, StageEffectImage[3]);
}

static_assert(sizeof(IbentSmile) <= PoolSlotBytes, "IbentSmile outgrows its pool slot");

bool CreateIbentSmile(float x, float y) {
    MakeRecord r;
    r.maker = "IbentSmile";
    r.x = x;
    r.y = y;
    RecordMake(r);
    void* slot = TakeIbentObjectSlot();
    if (slot == nullptr) return false;
    new (slot) IbentSmile(x, y);
    return true;
}
