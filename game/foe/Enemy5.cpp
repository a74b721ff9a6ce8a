#include "game/foe/Enemy5.h"

#include <cmath>

#include "game/GameGlobals.h"
#include "game/foe/OrdinaryAttack.h"
#include "game/shot/Bullet.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

Enemy5::Enemy5(float x_, float y_, int kind_, int colour, int pattern_, float radius_, int dataIndex_)
    : Enemy(x_, y_, kind_, radius_, dataIndex_),
      pattern(static_cast<int16_t>(pattern_)),
      // A negative table colour would reach the boss rows below 5: keep the remainder non-negative.
      colorSet(static_cast<int16_t>((colour % 3 + 3) % 3)),
      speedFactor(SpeedFactor()) {}

void Enemy5::Move() {
    UpdateOnScreen();
    facing = DirectionToPlayer(x, y);
    x += static_cast<float>(std::cos(facing) * 1.2);
    y += static_cast<float>(std::sin(facing) * 1.2);
    active = 1;
    FireOrdinaryPattern(*this, pattern, colorSet, &speedFactor);
    ++frame;
}

void Enemy5::Draw() {
    if (!onScreen || IbentMode) return;
    if (active) imageIndex = GetMukiFrameToPlayer() + (frame % 64) / 16;
    if (imageIndex < 0 || imageIndex >= 32) return;
    DrawRotaGraphF(static_cast<float>(x - CameraX), static_cast<float>(y - CameraY), 1.0, 0,
                   BossSheet[5 + colorSet][imageIndex], TRUE, FALSE);
}
