#include <algorithm>
#include <new>

#include "game/GameGlobals.h"
#include "game/effect/ChargeEffect.h"
#include "game/player/Item.h"
#include "game/player/MyShip.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Input.h"
#include "shell/SoundEffect.h"

namespace {

constexpr double JumpGaugeFull = 1000;
constexpr double JumpGaugeNeeded = 500;
constexpr int DecoyChargeFrames = 70;
constexpr int DecoyEndFrame = 670;

int KeyCount(int slot) { return CheckStatePad(KeyConfigTable[slot]); }

void DeleteDecoyCopies() {
    ForEachTask<MyShip>(MyShipPool, [](MyShip* ship) {
        if (ship->index < 0) delete ship;
    });
}

}  // namespace

// The jump starts on the second frame of a press, so a tap of one frame
// stays on the ground. Holding the key floats higher and longer at the
// gauge's cost, which may leave the gauge below zero.
void MyShip::Jump() {
    const int key = KeyCount(KeySlotDecide);
    if (!jumping && jumpGauge > JumpGaugeNeeded && key == 2) {
        jumping = 1;
        jumpHeight = 0;
        jumpSpeed = 8;
    }
    if (!jumping) {
        if (jumpGauge < JumpGaugeFull) jumpGauge = std::min(jumpGauge + 20, JumpGaugeFull);
        return;
    }
    if (key > 0) {
        jumpSpeed = static_cast<float>(jumpSpeed - 0.4);
        jumpGauge -= 25;
    } else {
        jumpSpeed = static_cast<float>(jumpSpeed - 0.8);
    }
    jumpHeight += jumpSpeed;
    if (jumpHeight <= 0) {
        jumpHeight = 0;
        jumping = 0;
    }
}

// A bomb is spent only on a blast that was made: with ItemPool full the
// press keeps the bomb and the rank.
void MyShip::UseBom() {
    if (IbentFlag || jumping || bom <= 0 || KeyCount(KeySlotCancel) != 1) return;
    const float wx = static_cast<float>(x + CameraX);
    const float wy = static_cast<float>(y + CameraY);
    MakeRecord r;
    r.maker = "Bom";
    r.x = wx;
    r.y = wy;
    RecordMake(r);
    void* slot = TakeSlot<Bom>(ItemPool);
    if (!slot) return;
    new (slot) Bom(wx, wy);
    bom -= 1;
    if (RankGauge < 80) RankGauge = std::max(RankGauge - 8, 1);
}

// Seven bursts of sparks gather on the player for 70 frames; then a copy
// stands where the player was and holds the enemies' aim until frame 670.
void MyShip::Decoy() {
    if (!decoyOn) {
        if (decoyStock > 0 && !jumping && KeyCount(KeySlotSkip) == 1) {
            decoyOn = 1;
            decoyFrame = 0;
            decoyStock -= 1;
        }
        return;
    }
    const bool cameraInRange = CameraX >= 0 && CameraX <= 640;
    const float wx = static_cast<float>(cameraInRange ? x + CameraX : x);
    const float wy = static_cast<float>(cameraInRange ? y + CameraY : y);
    if (decoyFrame < DecoyChargeFrames && decoyFrame % 10 == 0) {
        // One charge sound for the whole charge, as a boss's charge plays it.
        if (decoyFrame == 0) SoundEffectRequest[SeCharge] = 1;
        ChargeSparks(static_cast<float>(x + CameraX), static_cast<float>(y + CameraY));
    }
    if (decoyFrame == DecoyChargeFrames) {
        MakeRecord r;
        r.maker = "MyShip";
        r.x = wx;
        r.y = wy;
        RecordMake(r);
        // A full BulletPool gives no copy; the special runs on all the same.
        if (void* slot = TakeSlot<MyShip>(BulletPool)) new (slot) MyShip(wx, wy, -1, 32);
    }
    decoyFrame += 1;
    if (decoyFrame >= DecoyEndFrame) {
        decoyOn = 0;
        decoyFrame = 0;
        // The copy follows the player in MyShipPool; the pass reads the next
        // object only after this Move, so it never visits the deleted copy.
        DeleteDecoyCopies();
    }
}
