#include "game/scene/Game_Body.h"

#include "game/GameGlobals.h"
#include "game/scene/EventCalls.h"
#include "game/scene/PlayPasses.h"
#include "game/stage/Stage.h"
#include "game/task/PlayPools.h"
#include "menu/PauseMenu.h"
#include "platform/DxLib.h"

void DrawPool(TaskPool* pool) {
    ForEachTask<CMover>(pool, [](CMover* m) { m->Draw(); });
}

Game_Body::Game_Body() : Game_Body(new Stage(SelectedStage)) {}

Game_Body::Game_Body(Stage* playStage) {
    stage = playStage;
    ShotMode = 0;
    CreatePlayPools();
    stage->PlaceMapObjects();
    stage->SetupRoom();
    if (SelectedCharacter != 3) stage->LoadIbentData();
    stage->LoadMoveData();
}

Game_Body::~Game_Body() {
    // Live objects are destroyed before their pools go, so nothing they own
    // (a script machine, a talk text) is left behind.
    PlayPoolsReleasing = true;
    ClearPlayPools();
    delete stage;
    stage = nullptr;
    FreePlayPools();
}

char Game_Body::Run() {
    stage->Step();
    if (stage->paused) return ' ';
    if (stage->textIbentActive) {
        DrawPool(TextIbentPool);
        StepTextIbent(*stage);
        return ' ';
    }
    if (stage->ibentRunning) {
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        stage->DrawMap();
        SetDrawMode(DX_DRAWMODE_NEAREST);
        RunTaskPoolPlain(WindowEffectPool);
        if (StepIbent(*stage)) {
            stage->ibentRunning = 0;
            IbentMode = 0;
            stage->LeaveBossRoom();
            DrawIbentEnd();
        } else {
            DrawIbent();
            DrawIbentWindow(*stage);
        }
        if (stage->pauseMenu->CheckOpen()) stage->paused = 1;
        if (CheckTextIbent(*stage)) stage->textIbentActive = 1;
        DrawIbentFade();
        if (stage->stageOver) return stage->cleared ? 'C' : 'T';
        return ' ';
    }
    if (stage->roomChange) {
        DrawRoomChange();
        if (stage->StepRoomChange()) stage->roomChange = 0;
        return ' ';
    }
    if (stage->stageOver) return stage->cleared ? 'E' : 'T';
    Update();
    Draw();
    if (Judge()) return 'E';
    stage->CheckTriggers();
    return ' ';
}

void Game_Body::Update() {
    RunTaskPool(drawList, MapObjectPool);
    RunTaskPoolPlain(BossFlagPool);
    RunTaskPool(drawList, MyShipPool);
    RunTaskPoolPlain(ItemPool);
    RunTaskPool(drawList, TextIbentPool);
    RunTaskPool(drawList, MapObject001Pool);
    RunTaskPool(drawList, EnemyPool);
    RunTaskPool(drawList, BulletPool);
    RunTaskPool(drawList, LazerPool);
    RunTaskPool(drawList, Bullet001Pool);
    RunTaskPoolPlain(EffectPool);
    RunTaskPoolPlain(WindowEffectPool);
    RunTaskPool(drawList, CBulletPool);
    RunTaskPoolPlain(SpellCardPool);
}

void Game_Body::Draw() {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    stage->DrawMap();
    DrawPool(ItemPool);
    DrawPool(BossFlagPool);
    DrawEnemyShadows();
    DrawBulletShadows();
    FlushDrawList();
    DrawPool(EffectPool);
    DrawPool(WindowEffectPool);
    if (IbentMode == 0) DrawPlayerStatus();
    DrawPool(SpellCardPool);
    SetDrawMode(DX_DRAWMODE_NEAREST);
}

bool Game_Body::Judge() {
    if (JudgePlayerHit()) return true;
    JudgeLazerHit();
    JudgeItemPickup();
    BlockEnemyBullets();
    stage->CheckExit();
    return false;
}

void Game_Body::FlushDrawList() { drawList.Flush(); }

void Game_Body::DrawEventPools(bool withActors) {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawPool(MyShipPool);
    DrawPool(EnemyPool);
    if (withActors) DrawPool(IbentObjectPool);
    DrawPool(WindowEffectPool);
    if (IbentMode == 0) DrawPlayerStatus();
    SetDrawMode(DX_DRAWMODE_NEAREST);
}

void Game_Body::DrawIbent() { DrawEventPools(true); }

void Game_Body::DrawIbentEnd() { DrawEventPools(false); }

void Game_Body::DrawRoomChange() {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    stage->DrawMap();
    DrawPool(BossFlagPool);
    DrawPool(ItemPool);
    DrawPool(TextIbentPool);
    DrawEnemyShadows();
    DrawBulletShadows();
    for (TaskPool* pool : {BulletPool, CBulletPool, LazerPool, MapObject001Pool, EnemyPool, Bullet001Pool,
                           MyShipPool, EffectPool, WindowEffectPool, SpellCardPool})
        DrawPool(pool);
    if (IbentMode == 0) DrawPlayerStatus();
    SetDrawMode(DX_DRAWMODE_NEAREST);
}
