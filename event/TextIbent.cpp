#include "event/TextIbent.h"

#include <cmath>

#include "game/GameGlobals.h"
#include "game/player/MyShip.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Input.h"
#include "shell/Resources.h"

TextIbent::TextIbent(float x, float y, float size, int section) : CMover(TextIbentPool), section(section) {
    this->x = x;
    this->y = y;
    radius = size;
    param = 1;
    alive = 1;
}

void TextIbent::Draw() {
    if (active) {
        DrawGraph(0, 0, screenGraph, FALSE);
        return;
    }
    DrawRotaGraphF(x - static_cast<float>(CameraX), y - static_cast<float>(CameraY), 1.4, 0, DecorImage[2], TRUE);
}

// Only three sides read a sign (below, below-left, level on the left): the
// sector number is not wrapped, and the signs were placed for that.
bool IsFacingPoint(const MyShip& player, float x, float y) {
    const double theta = std::atan2(player.y - (y - CameraY), player.x - (x - CameraX));
    const int sector = static_cast<int>((theta - M_PI / 2) * 180 / M_PI / 45);
    return sector == player.muki / 4 && CheckStatePad(KeyConfigTable[KeySlotDecide]) == 1;
}

bool TextIbent::CheckExamine() const {
    bool examined = false;
    ForEachTask<MyShip>(MyShipPool, [&](MyShip* p) {
        if (examined || p->index < 0) return;
        const double dx = p->x - (x - CameraX);
        const double dy = p->y - (y - CameraY);
        const double reach = p->radius + 36;
        if (dx * dx + dy * dy < reach * reach && IsFacingPoint(*p, x, y)) examined = true;
    });
    return examined;
}
