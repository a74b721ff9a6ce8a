#include "game/scene/ShotGame_Body.h"

#include <cstdint>

#include "game/GameGlobals.h"
#include "game/foe/Enemy.h"
#include "game/player/GaugeRing.h"
#include "game/scene/EventCalls.h"
#include "game/scene/IceChain.h"
#include "game/scene/PlayPasses.h"
#include "game/stage/SGStage.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

ShotGame_Body::ShotGame_Body() : Game_Body(new SGStage(SelectedStage)) {
    // The start room was set up before this: it saw ShotMode still clear.
    ShotMode = 1;
    IcePool = new TaskPool(4000, PlayPoolSlotSize);
}

char ShotGame_Body::Run() {
    stage->Step();
    if (stage->paused) return ' ';
    if (stage->textIbentActive) {
        DrawPool(TextIbentPool);
        StepTextIbent(*stage);
        return ' ';
    }
    // Ahead of the stage's end: the final boss room fades out before the letter.
    if (stage->roomChange) {
        DrawRoomChange();
        if (stage->StepRoomChange()) stage->roomChange = 0;
        return ' ';
    }
    if (stage->stageOver) return stage->cleared ? 'E' : 'T';
    Update();
    Draw();
    if (Judge()) return 'E';
    stage->CheckTriggersShot();
    return ' ';
}

void ShotGame_Body::Update() {
    RunTaskPool(drawList, MapObjectPool);
    RunTaskPool(drawList, MyShipPool);
    RunTaskPoolPlain(ItemPool);
    RunTaskPool(drawList, TextIbentPool);
    RunTaskPool(drawList, MapObject001Pool);
    RunTaskPool(drawList, EnemyPool);
    RunTaskPool(drawList, BulletPool);
    RunTaskPool(drawList, LazerPool);
    RunTaskPool(drawList, Bullet001Pool);
    RunTaskPool(drawList, IcePool);
    RunTaskPoolPlain(EffectPool);
    RunTaskPoolPlain(WindowEffectPool);
    RunTaskPool(drawList, CBulletPool);
    RunTaskPoolPlain(SpellCardPool);
}

void ShotGame_Body::Draw() {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    stage->DrawMap();
    DrawPool(ItemPool);
    DrawEnemyShadows();
    FlushDrawList();
    DrawPool(EffectPool);
    DrawEnemyGauges();
    DrawPool(WindowEffectPool);
    if (IbentMode == 0) DrawPlayerStatus();
    DrawPool(SpellCardPool);
    SetDrawMode(DX_DRAWMODE_NEAREST);
}

bool ShotGame_Body::Judge() {
    if (JudgePlayerHit()) return true;
    JudgeLazerHit();
    JudgeItemPickup();
    JudgeShotHits();
    JudgeIceChain();
    stage->CheckExit();
    return false;
}

void JudgeShotHits() {
    ForEachTask<Enemy>(EnemyPool, [](Enemy* e) {
        if (e->TakeShotHits()) delete e;
    });
}

// The ring shows the hit points left as a negative percent, so it turns the
// way a full ring of -100 does. A refilled boss may stand at 0 maximum hit
// points: its ring is empty. 64 bits keep -100 x hp from overflowing.
int64_t EnemyGaugePercent(int hp, int maxHp) {
    if (maxHp <= 0) return 0;
    return -100 * static_cast<int64_t>(hp) / maxHp;
}

void DrawEnemyGauges() {
    ForEachTask<Enemy>(EnemyPool, [](Enemy* e) {
        if (!e->onScreen) return;
        const float sx = static_cast<float>(e->x - CameraX), sy = static_cast<float>(e->y - CameraY);
        DrawGaugeRing(EnemyHPGaugeImage[0], sx, sy, static_cast<float>(EnemyGaugePercent(e->hp, e->maxHp)), 0);
        DrawRotaGraphF(sx, sy, 1.0, 0.0, EnemyHPGaugeImage[1], TRUE, FALSE);
    });
}
