#include "event/Ibent.h"

#include "event/IbentScript.h"
#include "event/IbentText.h"
#include "game/GameGlobals.h"
#include "game/foe/Enemy.h"
#include "game/player/MyShip.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Input.h"
#include "shell/Resources.h"
#include "shell/SoundEffect.h"

namespace {

// The standing decoy keeps world pixels and is no player: events leave it be.
template <class F>
void ForEachPlayer(F fn) {
    ForEachTask<MyShip>(MyShipPool, [&](MyShip* p) {
        if (p->index >= 0) fn(p);
    });
}

}  // namespace

Ibent::Ibent(float x, float y, float size, int kind, int number, int stageNumber)
    : CMover(IbentPool), kind(kind), number(number), stageNumber(stageNumber) {
    this->x = x;
    this->y = y;
    radius = size;
    frame = -1;
    param = 1;
    alive = 1;
    onScreen = 0;
}

Ibent::~Ibent() { delete script; }

bool Ibent::CheckEnter() {
    const double left = x - CameraX;
    const double top = y - CameraY;
    DrawBox(ViewPixel(left), ViewPixel(top), ViewPixel(left + radius), ViewPixel(top + radius), ColorBlack, TRUE);
    bool entered = false;
    ForEachPlayer([&](MyShip* p) {
        if (!entered && p->x + 8 >= left && p->x - 8 <= left + radius && p->y + 8 >= top &&
            p->y - 8 <= top + radius)
            entered = true;
    });
    if (!entered) return false;
    Start();
    fadeCount = 60;
    return true;
}

void Ibent::Start() {
    running = 1;
    IbentStatus = HyoujiStatus = IbentFlag = 1;
    IbentNumber = -1;
    ForEachPlayer([&](MyShip* p) {
        savedX = p->x;
        savedY = p->y;
    });
    savedCameraX = CameraX;
    savedCameraY = CameraY;
    delete script;
    script = new IbentScript(stageNumber, kind, number);
    script->CallIbentStart();
}

bool Ibent::Step(IbentTextData& text) {
    if (frame != -1 && IbentStatus == 1) {
        const int held = CheckStatePad(KeyConfigTable[KeySlotDecide]);
        if (held == 1 || (held > 0 && held % 10 == 0)) {
            SoundEffectRequest[SeTalk] = 1;
            text.page += 1;
            if (text.page >= text.pageCount) {
                text.page -= 1;
                End();
                return true;
            }
            IbentFlag = 1;
            frame = 0;
        }
    }
    if (frame > 5 && CheckStatePad(KeyConfigTable[KeySlotSkip]) == 1) {
        End();
        return true;
    }
    if (fadeCount == 0) {
        script->CallIbent(frame, text.page);
        frame += 1;
    }
    return false;
}

void ReplacePlayersAndCamera() {
    ForEachPlayer([](MyShip* p) {
        const double worldX = CameraX + p->x;
        const double worldY = CameraY + p->y;
        if (worldX < 320) {
            p->x = static_cast<float>(worldX);
            CameraX = 0;
        } else if (worldX > 960) {
            p->x = static_cast<float>(640 - (1280 - worldX));
            CameraX = 640;
        } else {
            p->x = 320;
            CameraX = worldX - 320;
        }
        if (worldY < 240) {
            p->y = static_cast<float>(worldY);
            CameraY = 0;
        } else if (worldY > 1040) {
            p->y = static_cast<float>(480 - (1280 - worldY));
            CameraY = 800;
        } else {
            p->y = 240;
            CameraY = worldY - 240;
        }
    });
}

void Ibent::End() {
    ClearTaskPool(IbentObjectPool);
    ForEachTask<Enemy>(EnemyPool, [](Enemy* e) { e->active = 1; });
    ForEachPlayer([&](MyShip* p) {
        p->x = savedX;
        p->y = savedY;
    });
    CameraX = savedCameraX;
    CameraY = savedCameraY;
    IbentFlag = 0;
    script->CallIbentEnd();
    script->Close();
    ReplacePlayersAndCamera();
}

// The shot game's event runs to its end within the frame of the room entry,
// leaving the event variables as its start set them.
void Ibent::RunEndAtOnce() {
    script->CallIbentEnd();
    script->Close();
    ReplacePlayersAndCamera();
}

void DrawFade(Ibent& ibent) {
    if (ibent.fadeCount <= 0) return;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 4 * ibent.fadeCount);
    DrawBox(0, 0, 640, 480, ColorBlack, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    ibent.fadeCount -= 1;
}
