#include "game/shot/Lazer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "game/GameGlobals.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "game/task/TaskPool.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {

constexpr double HalfPi = 3.14159265358979323846 / 2;
// The beam origin stays this far out from the firing point.
constexpr double AnchorDistance = 50;
// The harmful rectangle is this share of the drawn width.
constexpr double HarmfulShare = 0.7;

// The rectangle o + [-w, w] across, [0, L] along the angle: corners 0 and 3
// on the +90 degree side, 1 and 2 on the other.
void Corners(float ox, float oy, double a, double w, double length, float* cx, float* cy) {
    const double nx = std::cos(a + HalfPi), ny = std::sin(a + HalfPi);
    const double mx = std::cos(a - HalfPi), my = std::sin(a - HalfPi);
    const double dx = std::cos(a) * length, dy = std::sin(a) * length;
    const double x0 = ox + w * nx, y0 = oy + w * ny;
    const double x1 = ox + w * mx, y1 = oy + w * my;
    cx[0] = static_cast<float>(x0);
    cy[0] = static_cast<float>(y0);
    cx[1] = static_cast<float>(x1);
    cy[1] = static_cast<float>(y1);
    cx[2] = static_cast<float>(x1 + dx);
    cy[2] = static_cast<float>(y1 + dy);
    cx[3] = static_cast<float>(x0 + dx);
    cy[3] = static_cast<float>(y0 + dy);
}

// The turn from edge (ex, ey) to the point offset (qx, qy), in -pi..pi.
double TurnTo(double ex, double ey, double qx, double qy) {
    return std::atan2(ex * qy - ey * qx, ex * qx + ey * qy);
}

bool WithinQuarter(double a) { return a >= 0 && a <= HalfPi; }

int LazerImageOf(int set, int variant) {
    const int i = set * 2 + variant;
    return variant >= 0 && variant < 2 && i >= 0 && i < 2 ? LazerImage[i] : -1;
}

}  // namespace

Lazer::Lazer(float x_, float y_, double angle_, double halfWidth_, double length_, int imageVariant_)
    : CMover(LazerPool), imageVariant(imageVariant_), halfWidth(halfWidth_), length(length_) {
    param = 1;
    x = x_;
    y = y_;
    depthOffset = 0;
    angle = angle_;
    alive = 1;
    frame = 0;
    radius = 0;
    onScreen = 1;  // always in the draw list
}

void Lazer::UpdateQuads() {
    Corners(x, y, angle, halfWidth, length, quadX, quadY);
    Corners(x, y, angle, HarmfulShare * halfWidth, length, hitX, hitY);
}

bool Lazer::HitTest(float px, float py, float r) const {
    // A beam of no width has no inside: its corner wedges would take every
    // point in, so only the distance to its edges counts.
    if (halfWidth > 0) {
        const double a1 = TurnTo(hitX[1] - hitX[0], hitY[1] - hitY[0], px - hitX[0], py - hitY[0]);
        const double a2 = TurnTo(hitX[3] - hitX[2], hitY[3] - hitY[2], px - hitX[2], py - hitY[2]);
        if (WithinQuarter(a1) && WithinQuarter(a2)) return true;
    }
    for (int k = 0; k < 4; ++k) {
        const int j = (k + 1) % 4;
        const double ex = hitX[j] - hitX[k], ey = hitY[j] - hitY[k];
        const double len2 = ex * ex + ey * ey;
        // An edge of no length is its corner.
        const double t = len2 > 0 ? std::clamp(-(ex * (hitX[k] - px) + ey * (hitY[k] - py)) / len2, 0.0, 1.0) : 0.0;
        const double cx = hitX[k] + t * ex - px, cy = hitY[k] + t * ey - py;
        if (std::sqrt(cx * cx + cy * cy) < r) return true;
    }
    return false;
}

void Lazer::Draw() {
    SetDrawBlendMode(DX_BLENDMODE_ADD, std::rand() % 155 + 100);
    const float cx = static_cast<float>(CameraX), cy = static_cast<float>(CameraY);
    DrawRotaGraphF(x - cx, y - cy, 1.0, 0, LazerSourceImage[1], TRUE);
    DrawModiGraphF(quadX[0] - cx, quadY[0] - cy, quadX[1] - cx, quadY[1] - cy, quadX[2] - cx, quadY[2] - cy,
                   quadX[3] - cx, quadY[3] - cy, LazerImageOf(imageSet, imageVariant), TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void Lazer001::Move() {
    const int n = frame;
    x = static_cast<float>(anchorX + AnchorDistance * std::cos(angle));
    y = static_cast<float>(anchorY + AnchorDistance * std::sin(angle));
    UpdateQuads();  // with the width and angle of the previous frame
    if (n >= 20 && n < 60) {
        harmful = 1;
        halfWidth += 0.5;
    } else if (n >= 120 && n < 120 + sweepFrames) {
        angle += sweepAngle / sweepFrames;
    } else if (n >= 380 && n < 400) {
        halfWidth -= 1;
    }
    ++frame;
    if (frame >= LazerLifeFrames) alive = 0;
}

Lazer001* MakeLazer001(float x, float y, double angle, double halfWidth, double length, int imageVariant,
                       float anchorX, float anchorY, int sweepFrames, double sweepAngle) {
    MakeRecord r;
    r.maker = "Lazer001";
    r.x = x;
    r.y = y;
    r.x2 = anchorX;
    r.y2 = anchorY;
    r.angle = angle;
    r.scale = halfWidth;
    r.speed = length;
    r.colour = imageVariant;
    r.A = sweepFrames;
    r.turn = sweepAngle;
    r.param = 1;
    RecordMake(r);
    void* slot = TakeSlot<Lazer001>(LazerPool);
    if (!slot) return nullptr;
    Lazer001* laser = new (slot) Lazer001(x, y, angle, halfWidth, length, imageVariant);
    laser->anchorX = anchorX;
    laser->anchorY = anchorY;
    laser->sweepFrames = sweepFrames;
    laser->sweepAngle = sweepAngle;
    return laser;
}
