#include "event/IbentObject.h"

#include <new>

#include "game/GameGlobals.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {

constexpr int SheetCells = 32;
constexpr int IconCount = 5;  // the icons after the balloon in FukidasiImage

// A script may name any row or cell: what lies outside a table draws nothing.
bool Inside(int i, int count) { return i >= 0 && i < count; }

template <int Rows, int Cells>
int Cell(const int (&table)[Rows][Cells], int row, int cell) {
    return Inside(row, Rows) && Inside(cell, Cells) ? table[row][cell] : -1;
}

float ScreenX(float x) { return static_cast<float>(x - CameraX); }
float ScreenY(float y) { return static_cast<float>(y - CameraY); }

void Record(const char* maker, float x, float y, int kind, int colour, int param, double angle, double scale) {
    MakeRecord r;
    r.maker = maker;
    r.param = param;
    r.x = x;
    r.y = y;
    r.kind = kind;
    r.colour = colour;
    r.angle = angle;
    r.scale = scale;
    RecordMake(r);
}

}  // namespace

IbentObject::IbentObject(float x_, float y_, int row_, int pose_, float radius_, int muki_)
    : CMover(IbentObjectPool), row(row_), pose(pose_), muki(muki_) {
    param = 1;
    x = x_;
    y = y_;
    radius = radius_;
    alive = 1;
}

void IbentObject::StartMove(int n, double dx, double dy) {
    if (n < 1) return;
    const double steps = n;
    easeLeft = easeTotal = n;
    easeOn = 1;
    easeVX = -2.0 * dx / steps;
    easeAX = -2.0 * dx / (steps * steps);
    easeVY = -2.0 * dy / steps;
    easeAY = -2.0 * dy / (steps * steps);
    easeFromX = x;
    easeFromY = y;
}

void IbentObject::StepMove() {
    if (!easeOn) return;
    const double k = easeTotal - easeLeft;
    easeLeft -= 1;
    x = static_cast<float>(easeFromX - (easeVX * k - easeAX * k * k / 2));
    y = static_cast<float>(easeFromY - (easeVY * k - easeAY * k * k / 2));
    if (easeLeft <= 0) easeOn = 0;
}

void IbentObject::Move() {
    StepMove();
    frame += 1;
}

void IbentObject::Draw() {
    const int cell = muki == -1 ? pose : muki;
    DrawRotaGraphF(ScreenX(x), ScreenY(y), 1.0, 0.0, Cell(IbentObjectSheet, row, cell), TRUE);
}

FukidasiEffect::FukidasiEffect(float x_, float y_, int icon, int life_) : IbentObject(x_, y_, 0, 0, 0, 0), life(life_) {
    row = icon;
}

void FukidasiEffect::Move() {
    const int f = frame;
    if (f < 10)
        lift -= 7;
    else if (f < 15)
        heightScale += 0.1;
    else if (f < 25)
        widthScale += 0.1;
    frame += 1;
    // Nothing removes an actor: an expired balloon stays as last drawn.
    if (frame > life + 25) alive = 0;
}

void FukidasiEffect::Draw() {
    const float sx = ScreenX(x), sy = ScreenY(y);
    const float left = static_cast<float>(sx - 16 * widthScale), right = static_cast<float>(sx + 16 * widthScale);
    const float top = sy + lift, bottom = static_cast<float>(sy + lift + 32 * heightScale);
    DrawModiGraphF(left, top, right, top, right, bottom, left, bottom, FukidasiImage[0], TRUE);
    if (frame >= 25 && Inside(row, IconCount))
        DrawRotaGraphF(sx + 1, sy + lift + 17, 1.0, 0.0, FukidasiImage[1 + row], TRUE);
}

IbentBullet::IbentBullet(float x_, float y_, int kind, int colour, double scale_, double drawAngle_)
    : IbentObject(x_, y_, kind, colour, 0, 0), scale(scale_) {
    drawAngle = drawAngle_;
}

void IbentBullet::Draw() {
    DrawRotaGraphF(ScreenX(x), ScreenY(y), scale, drawAngle, Cell(BulletImage, row, pose), TRUE);
}

IbentBoss::IbentBoss(float x_, float y_, int row_, int pose_, double scale_, double drawAngle_)
    : IbentObject(x_, y_, row_, pose_, 0, 5), scale(scale_) {
    drawAngle = drawAngle_;
}

void IbentBoss::Draw() { DrawRotaGraphF(ScreenX(x), ScreenY(y), scale, 0.0, Cell(BossSheet, row, muki), TRUE); }

void* TakeIbentObjectSlot() {
    if (IbentObjectPool == nullptr) return nullptr;
    return IbentObjectPool->TakeRaw();
}

void CreateIbentObject(float x, float y, int row, int pose, int muki) {
    Record("IbentObject", x, y, row, pose, muki, 0, 1);
    if (IbentObjectPool == nullptr) return;
    if (void* slot = TakeSlot<IbentObject>(IbentObjectPool)) new (slot) IbentObject(x, y, row, pose, 0, muki);
}

void CreateFukidasiEffect(float x, float y, int icon, int life) {
    Record("FukidasiEffect", x, y, icon, 0, life, 0, 1);
    if (IbentObjectPool == nullptr) return;
    if (void* slot = TakeSlot<FukidasiEffect>(IbentObjectPool)) new (slot) FukidasiEffect(x, y, icon, life);
}

void CreateIbentBullet(float x, float y, int kind, int colour, double scale, double drawAngle) {
    Record("IbentBullet", x, y, kind, colour, 0, drawAngle, scale);
    if (IbentObjectPool == nullptr) return;
    if (void* slot = TakeSlot<IbentBullet>(IbentObjectPool))
        new (slot) IbentBullet(x, y, kind, colour, scale, drawAngle);
}

void CreateIbentBoss(float x, float y, int row, int pose, double scale, double drawAngle) {
    Record("IbentBoss", x, y, row, pose, 5, drawAngle, scale);
    if (IbentObjectPool == nullptr) return;
    if (void* slot = TakeSlot<IbentBoss>(IbentObjectPool)) new (slot) IbentBoss(x, y, row, pose, scale, drawAngle);
}
