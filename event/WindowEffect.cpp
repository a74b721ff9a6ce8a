#include "event/WindowEffect.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>

#include "game/scene/EventCalls.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {

constexpr double Pi = std::numbers::pi;
double Degrees(double d) { return d * Pi / 180; }

void Record(const char* maker, int type, float x, float y, int image, double heading, double speed) {
    MakeRecord r;
    r.maker = maker;
    r.type = type;
    r.x = x;
    r.y = y;
    r.kind = image;
    r.angle = heading;
    r.speed = speed;
    RecordMake(r);
}

template <class T, class... Args>
void Make(Args... args) {
    if (WindowEffectPool == nullptr) return;
    if (void* slot = TakeSlot<T>(WindowEffectPool)) new (slot) T(args...);
}

// The random numbers of one flake, drawn in this order; x is the centre of
// the half of the view the flake falls over.
void MakeFlake(float centreX) {
    const int r1 = std::rand() % 160;
    const double speed = 1.0 + 0.1 * (std::rand() % 30);
    const double heading = Degrees(85 + std::rand() % 10);
    const int image = std::rand() % 3;
    std::rand();  // drawn and never used; kept so the sequence stays the same
    const float y = static_cast<float>(-(std::rand() % 40));
    const int r2 = std::rand() % 160;
    const float x = centreX + static_cast<float>(r1 - r2);
    Record("HalvaneWindowEffect", -1, x, y, image, heading, speed);
    Make<HalvaneWindowEffect>(x, y, heading, speed, image);
}

}  // namespace

WindowEffect::WindowEffect(float x_, float y_, int image_, double heading_, double speed_)
    : CMover(WindowEffectPool), speed(speed_), heading(heading_), image(image_) {
    x = x_;
    y = y_;
    alive = 1;
}

void HalvaneWindowEffectCreate::Move() {
    if (frame % 30 == 0) {
        MakeFlake(480);
        MakeFlake(160);
    }
    frame += 1;
}

HalvaneWindowEffect::HalvaneWindowEffect(float x_, float y_, double heading_, double speed_, int image_)
    : WindowEffect(x_, y_, image_, heading_, speed_),
      scale(static_cast<float>(heading_ + 0.25)),
      growCap(heading_ * 0.1) {}

void HalvaneWindowEffect::Move() {
    const int f = frame;
    x = static_cast<float>(x + std::cos(heading) * speed);
    y = static_cast<float>(y + std::sin(heading) * speed);
    if (f > 100)
        scale *= 0.99f;
    else if (f < 100 && scale < growCap + 2)
        scale *= 1.05f;
    wobble = 0.2 * std::cos((f % 360) * Pi / 10);
    frame += 1;
    // The room's bounds, not the view's: a flake below the view lives on until it has shrunk.
    if (x < 16 || x > 1264 || y > 1264 || scale < 0.25f) alive = 0;
}

void HalvaneWindowEffect::Draw() {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 30 + std::rand() % 40);
    const int handle = image >= 0 && image < 3 ? StageEffectImage[1 + image] : -1;
    DrawRotaGraphF(static_cast<float>(x + 3 * std::cos(Degrees(frame % 360))), y, scale + wobble, 0.0, handle, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void NightEffect::Draw() {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 125);
    DrawBox(0, 0, 640, 480, ColorBlack, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void CreateWindowEffect(int type, float x, float y, float speed, double heading) {
    switch (type) {
    case 0:
        Record("HalvaneWindowEffectCreate", type, x, y, 0, heading, speed);
        Make<HalvaneWindowEffectCreate>(x, y, 0, heading, static_cast<double>(speed));
        break;
    case 1:
        Record("NightEffect", type, x, y, 0, heading, speed);
        Make<NightEffect>(x, y, 0, heading, static_cast<double>(speed));
        break;
    default: break;
    }
}
