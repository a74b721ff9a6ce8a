#include "game/stage/Stage.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "game/GameGlobals.h"
#include "game/scene/EventCalls.h"
#include "menu/PauseMenu.h"
#include "platform/DxLib.h"
#include "shell/Input.h"
#include "shell/Package.h"
#include "shell/Resources.h"

Stage* CurrentStage = nullptr;

StageConstants StageConstantsOf(int stageNo) {
    switch (stageNo) {
    case 0: return {2, 2, 19, 25, 2, 3, 3};
    case 1: return {3, 2, 19, 19, 2, 0, 1};
    default: return {0, 0, 0, 0, 0, 0, 0};
    }
}

Stage::Stage(int n) {
    const StageConstants c = StageConstantsOf(n);
    pauseMenu = new PauseMenu();
    IbentMode = 0;
    IbentFlag = 0;  // a shot-game event leaves it set; every play starts able to bomb
    BossHPOut = 0;
    PhaseTransitionTimer = 0;
    Score = 0;
    GrazeCount = 0;
    PhaseTimer = 0;
    RankGauge = 0;
    stageNo = n;
    entryX = c.entryX;
    entryY = c.entryY;
    roomsToOpenBoss = c.roomsToOpenBoss;

    enemyData = new EnemyData();
    itemTable = new ItemTable();
    LoadItemData(*itemTable, stageNo);

    bgm = new Bgm();
    bgm->handle = LoadSoundMem("datas/BGM/stage.wav", 3, -1);
    PlaySoundMem(bgm->handle, DX_PLAYTYPE_LOOP, TRUE);

    IcePower = 0;
    roomRow = c.startRow;
    roomColumn = c.startColumn;
    bossRoomRow = c.bossRow;
    bossRoomColumn = c.bossColumn;
    CurrentRoomRow = static_cast<short>(roomRow);
    CurrentRoomColumn = static_cast<short>(roomColumn);

    SavedLives = 1;
    SavedHP = 1800;
    SavedBom = 3;
    SavedDecoy = 3;
    SavedMapMode = 0;
    SpellBonus = 0;
    GrazeBonus = 0;
    SpecialBonus = 0;
    ExtendCount = 0;
    ShotMode = 0;

    LoadMapData();
    for (int r = 0; r < RoomTiles; ++r)
        for (int t = 0; t < RoomTiles; ++t) tiles[r][t] = map[roomRow][roomColumn][r][t];
    LoadObjectData(roomColumn, roomRow);

    for (int& room : clearedRooms) room = -1;
    std::memset(KilledEnemies, 0, sizeof KilledEnemies);
    std::memset(ItemTaken, 0, sizeof ItemTaken);

    {
        Package package;  // the loader opens it
        LoadStageResources(package, SelectedStage);
    }
    srand(static_cast<unsigned>(std::time(nullptr)));
    CurrentStage = this;
}

Stage::~Stage() {
    delete pauseMenu;
    delete enemyData;
    delete itemTable;
    delete bossFlags;
    FreeIbentText(pageBuffer);
    FreeIbentText(signText);
    StopSoundMem(bgm->handle);
    DeleteSoundMem(bgm->handle);
    delete bgm;
    FreeStageResources(SelectedStage);
    if (CurrentStage == this) CurrentStage = nullptr;
}

void ClearHoldCount(int slot) {
    const int index = KeyConfigTable[slot];
    // A damaged Score.dat may hold any index: only a real pad input is cleared.
    if (index >= 0 && index < PadInputCount) PadHoldCount[index] = 0;
}

void Stage::Step() {
    if (paused && pauseMenu->Run()) {
        paused = 0;
        ClearHoldCount(KeySlotDecide);
        if (pauseMenu->quitToTitle) stageOver = 1;
    }
    if (bossBattle) {
        JudgeBossFlags();
        if (StepBossFlags(false)) {
            bossBattle = 0;
            if (StartIbentAfterBoss(*this)) {
                ibentRunning = 1;
                IbentMode = 1;
            }
        }
    }
    if (bossBattle && !paused && !ibentRunning && PhaseTimer > 0 && PhaseTransitionTimer == 0) {
        if (--PhaseTimer == 0) StepBossFlags(true);
    }
}

void Stage::CheckTriggers() {
    if (pauseMenu->CheckOpen()) paused = 1;
    if (StartWalkInIbent(*this)) {
        ibentRunning = 1;
        IbentMode = 1;
    }
    if (CheckTextIbent(*this)) textIbentActive = 1;
}

void Stage::CheckTriggersShot() {
    if (pauseMenu->CheckOpen()) paused = 1;
    if (CheckTextIbent(*this)) textIbentActive = 1;
}

void Stage::RecordClearedRoom(int roomNo) {
    for (int& room : clearedRooms) {
        if (room == -1) {
            room = roomNo;
            return;
        }
    }
}

int Stage::ClearedRoomCount() const {
    int n = 0;
    while (n < 10 && clearedRooms[n] != -1) ++n;
    return n;
}

bool Stage::IsClearedRoom(int roomNo) const {
    for (int room : clearedRooms)
        if (room == roomNo) return true;
    return false;
}
