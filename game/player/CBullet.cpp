#include "game/player/CBullet.h"

#include <cmath>

#include "game/GameGlobals.h"
#include "game/stage/MapObject.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

CBullet::CBullet(float x_, float y_, float angle_, float speed_, float radius_) : CMover(CBulletPool), speed(speed_) {
    param = 1;
    x = x_;
    y = y_;
    depthOffset = 0;
    angle = angle_;
    alive = 1;
    frame = 0;
    radius = radius_;
    onScreen = 1;
}

void CBullet::Move() {
    const float a = static_cast<float>(angle);
    x += std::cos(a) * speed;
    y += std::sin(a) * speed;
    speed += 0.05f;  // the shot keeps accelerating
    UpdateOnScreen();
    frame += 1;
    if (!InsidePlayerShotRoom(x, y) || TouchesMapObject(this)) alive = 0;
}

void CBullet::Draw() {
    if (!onScreen) return;
    DrawRotaGraphF(static_cast<float>(x - CameraX), static_cast<float>(y - CameraY), 1.0,
                   angle + 3.14159265358979323846 / 2, IceBulletImage[0], TRUE, FALSE);
}
