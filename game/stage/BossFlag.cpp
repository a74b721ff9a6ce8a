#include "game/stage/BossFlag.h"

#include <cmath>

#include "game/GameGlobals.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

BossFlag::BossFlag(float x_, float y_, int frame_, float size, double arrowAngle) : CMover(BossFlagPool) {
    x = x_;
    y = y_;
    param = 1;
    alive = 1;
    radius = size;
    angle = arrowAngle;
    circleFrame = frame_;
}

void BossFlag::Move() { UpdateOnScreen(); }

void BossFlag::Draw() {
    const float sx = static_cast<float>(x - CameraX), sy = static_cast<float>(y - CameraY);
    const int circle = MagicCircleImage[((circleFrame % 8) + 8) % 8];
    if (touched) {
        DrawRotaGraphF(sx, sy, 1.0, (frame % 360) * M_PI / 60, circle, TRUE);
        DrawRotaGraphF(sx, sy, 1.0, angle + M_PI / 2, ArrowImage, TRUE);
    } else {
        DrawRotaGraphF(sx, sy, 1.0, 0.0, circle, TRUE);
        const double swing = 2 * M_PI * std::cos((frame % 1080) * M_PI / 90) * std::cos(-(frame % 720) * M_PI / 180);
        DrawRotaGraphF(sx, sy, 1.0, swing, ArrowImage, TRUE);
    }
    ++frame;
}
