#include "game/foe/Enemy2.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/GameGlobals.h"
#include "game/foe/OrdinaryAttack.h"
#include "game/shot/Bullet.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

Enemy2::Enemy2(float x_, float y_, int moveKind_, int colorSet_, int pattern_, float radius_, int dataIndex_)
    : Enemy(x_, y_, 0, radius_, dataIndex_),
      pattern(static_cast<int16_t>(pattern_)),
      moveKind(static_cast<int16_t>(moveKind_)),
      // The four ZakoSheet sheets are all there is; other table values take the first.
      colorSet(static_cast<int16_t>(colorSet_ >= 0 && colorSet_ < 4 ? colorSet_ : 0)),
      speedFactor(SpeedFactor()) {}

void Enemy2::Move() {
    if (moveKind == 0) Wander();
    else Stand();
    ++frame;
}

void Enemy2::Attack() { FireOrdinaryPattern(*this, pattern, colorSet, &speedFactor); }

void Enemy2::Wander() {
    UpdateOnScreen();
    if (awake) {
        Attack();
        facing = DirectionToPlayer(x, y);
        SlideMove(static_cast<float>(std::cos(facing) * speed), static_cast<float>(std::sin(facing) * speed));
        PushApart(x, y);
        if (SeesPlayerWithin(150)) {
            counter = 0;
        } else if (++counter > 150) {
            awake = 0;
            facing = (std::rand() % 4) * std::numbers::pi / 2;
        }
        return;
    }
    if (SeesPlayerWithin(100)) {
        awake = 1;
        counter = 0;
    } else if (++counter >= 60) {
        // At or past 60: the counter left over from the chase turns it at once.
        counter = 0;
        facing = (std::rand() % 4) * std::numbers::pi / 2;
    }
}

void Enemy2::Stand() {
    UpdateOnScreen();
    Attack();
    awake = 1;
}

void Enemy2::Draw() {
    if (!onScreen || IbentMode) return;
    int cell = awake ? GetMukiRowToPlayer() + (frame % 30) / 10 : GetMukiRow(facing);
    DrawRotaGraphF(static_cast<float>(x - CameraX), static_cast<float>(y - CameraY), 1.0, 0, ZakoSheet[colorSet][cell],
                   TRUE, FALSE);
}
