#include "game/player/Ice.h"

#include <cstdlib>

#include "game/GameGlobals.h"
#include "game/player/CBullet.h"
#include "game/shot/Bullet.h"
#include "game/stage/MapObject.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {

constexpr double HalfPi = 3.14159265358979323846 / 2;

void DrawAt(const Ice& ice, int image, double scale) {
    if (image == -1) return;
    DrawRotaGraphF(static_cast<float>(ice.x - CameraX), static_cast<float>(ice.y - CameraY), scale,
                   ice.angle + HalfPi, image, TRUE, FALSE);
}

}  // namespace

Ice::Ice(float x_, float y_, float angle_, int kind_, int colour_, float radius_)
    : CMover(IcePool), kind(kind_), colour(colour_), vanish(0), flash(IceFlashFrames) {
    param = 1;
    x = x_;
    y = y_;
    depthOffset = 0;
    angle = angle_;
    alive = 1;
    frame = 0;
    radius = radius_;
    onScreen = 0;
}

void Ice::Move() {
    if (vanish > 0) {
        if (--vanish == 0) alive = 0;
        onScreen = 1;
        return;
    }
    UpdateOnScreen();
    frame += 1;
    if (!InsidePlayerShotRoom(x, y) || TouchesMapObject(this)) alive = 0;
}

void Ice::Draw() {
    if (vanish > 0) {
        DrawVanishing(*this);
        return;
    }
    if (!onScreen) return;
    if (flash > 0) flash -= 1;
    DrawAt(*this, BulletImageOf(kind, colour), 1.0);
    DrawAt(*this, IceBulletImage[1], 1.0);
}

void DrawVanishing(const Ice& ice) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, std::rand() % 100 + 100);
    DrawAt(ice, BulletImageOf(1, ice.colour), 0.8 + (IceMeltFrames - ice.vanish) * 0.03);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void FreezeShot(const Bullet& shot) {
    if (MakeRecorder) {  // a whole screen of shots may freeze in one frame
        MakeRecord r;
        r.maker = "Ice";
        r.kind = shot.kind;
        r.colour = shot.colour;
        r.x = shot.x;
        r.y = shot.y;
        r.angle = static_cast<float>(shot.angle);
        RecordMake(r);
    }
    if (void* slot = TakeSlot<Ice>(IcePool))
        new (slot) Ice(shot.x, shot.y, static_cast<float>(shot.angle), shot.kind, shot.colour, 20);
    if (PhaseTimer == 0)
        Score += 100;
    else
        GrazeBonus += 120;
}
