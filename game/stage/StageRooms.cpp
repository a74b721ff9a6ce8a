// Rooms: the set-up of a room, its exits, the room change and its fade, and
// the room's tiles.
#include <cmath>

#include "game/GameGlobals.h"
#include "game/scene/EventCalls.h"
#include "game/stage/MapObject.h"
#include "game/stage/MoveObject.h"
#include "game/stage/Stage.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Input.h"
#include "shell/Resources.h"

namespace {

// The view centred on a world point as far as the room allows; gives the
// point's screen position.
void PlaceCamera(double wx, double wy, float& sx, float& sy) {
    if (wx < 320) {
        CameraX = 0;
        sx = static_cast<float>(wx);
    } else if (wx > 960) {
        CameraX = 640;
        sx = static_cast<float>(wx - 640);
    } else {
        CameraX = wx - 320;
        sx = 320;
    }
    if (wy < 240) {
        CameraY = 0;
        sy = static_cast<float>(wy);
    } else if (wy > 1040) {
        CameraY = 800;
        sy = static_cast<float>(wy - 800);
    } else {
        CameraY = wy - 240;
        sy = 240;
    }
}

void SwitchMusic(Stage& stage, const char* path) {
    StopSoundMem(stage.bgm->handle);
    DeleteSoundMem(stage.bgm->handle);
    stage.bgm->handle = LoadSoundMem(path, 3, -1);
    PlaySoundMem(stage.bgm->handle, DX_PLAYTYPE_LOOP, TRUE);
}

}  // namespace

void Stage::SetupRoom() {
    float sx = 0, sy = 0;
    PlaceCamera(entryX * 32.0 + 16, entryY * 32.0 + 16, sx, sy);  // the entry comes from a table
    CreatePlayer(sx, sy);

    // Only a final-boss row of this room makes it the final boss room.
    finalBossRoom = 0;
    if (LoadEnemyData(*enemyData, stageNo, roomRow, roomColumn)) {
        bossBattle = 1;
        endCount = 0;
        BossPhase = 0;
        BossPhaseCount = 4;
        PhaseTransitionTimer = 0;
        FlagsTouched = 0;
        if (enemyData->roomFinalBoss) {
            finalBossRoom = 1;
            SwitchMusic(*this, "datas/BGM/boss.wav");
        }
        BossFlagTable* table = new BossFlagTable();
        LoadBossFlagTable(*table, stageNo, enemyData->bossId);
        delete bossFlags;
        bossFlags = table;
        PhaseTimer = PhaseTimeLimit = bossFlags->FlagCount(0) * (ShotMode ? 2400 : 1200);
        SetEnemyHP(bossFlags->PhaseHP(0));
        BossPhaseHP = bossFlags->PhaseHP(1);
        PlaceFirstBossFlag();
    }
    if (ShotMode) ActivateEnemies();
    SpawnRoomItems(*itemTable, roomRow, roomColumn);
    for (int r = 0; r < RoomTiles; ++r)
        for (int c = 0; c < RoomTiles; ++c)
            if (objects[r][c] == 1 || objects[r][c] == 2)
                if (void* s = TakeSlot<MapObject001>(MapObject001Pool)) new (s) MapObject001(c * 32.0f, r * 32.0f);
}

void Stage::CheckExit() {
    MoveObject* taken = FindTakenExit();
    if (!taken) return;
    entryX = taken->entryX;
    entryY = taken->entryY;
    roomCode = taken->targetRoom;
    delete taken;
    roomChange = 1;
}

bool Stage::StepRoomChange() {
    const int n = changeFrame;
    const int alpha = n < 50 ? 5 * n : 5 * (101 - n);
    if (n == 50) ChangeRoom(roomCode);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
    DrawBox(0, 0, 640, 480, ColorBlack, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    if (++changeFrame >= 100) {
        changeFrame = 0;
        return true;
    }
    return false;
}

void Stage::ChangeRoom(int target) {
    CarryPlayerValues();

    for (int i = 0; i < ItemSlots; ++i) {
        if (ItemTaken[i] > 0) {
            itemTable->kind[roomRow][roomColumn][i] = -1;
            itemTable->position[roomRow][roomColumn][i][0] = -1;
            itemTable->position[roomRow][roomColumn][i][1] = -1;
        }
        ItemTaken[i] = 0;
    }

    ClearPlayPools();

    // A room number outside the grid (a damaged exit, or roomCode still 0
    // from the stage start) reloads the current room.
    if (!IsRoomNo(target)) target = (roomRow + 1) * 10 + roomColumn;
    roomRow = target / 10 - 1;
    roomColumn = target % 10;
    CurrentRoomRow = static_cast<short>(roomRow);
    CurrentRoomColumn = static_cast<short>(roomColumn);
    for (int r = 0; r < RoomTiles; ++r)
        for (int c = 0; c < RoomTiles; ++c) tiles[r][c] = map[roomRow][roomColumn][r][c];

    // A battle left unfinished stays in its room: the next room starts
    // without it, and a boss room's set-up arms it again.
    bossBattle = 0;
    endCount = 0;
    PhaseTimer = 0;

    LoadObjectData(roomColumn, roomRow);
    LoadIbentData();
    SetupRoom();
    LoadMoveData();
    PlaceMapObjects();

    ClearHoldCount(KeySlotSkip);
    ClearHoldCount(KeySlotCancel);
    ClearHoldCount(KeySlotDecide);
    ClearHoldCount(KeySlotPause);

    if (SelectedCharacter != 3) {
        if (StartWalkInIbent(*this)) {
            ibentRunning = 1;
            IbentMode = 1;
        }
    } else {
        RunIbentAtOnce();
    }
}

void Stage::TakeExitAfterIbent() {
    ForEachTask<MoveObject>(MoveObjectPool, [this](MoveObject* e) {
        if (e->exitAfterIbent == 1) {
            roomCode = e->targetRoom;
            entryX = e->entryX;
            entryY = e->entryY;
        }
    });
}

void Stage::LeaveBossRoom() {
    if (!leaveAfterIbent) return;
    leaveAfterIbent = 0;
    roomChange = 1;
    if (finalBossRoom) {
        stageOver = 1;
        cleared = 1;
        return;
    }
    // The room the boss stood in, whatever exit led here.
    roomCode = (roomRow + 1) * 10 + roomColumn;
    RecordClearedRoom(roomCode);
    PhaseTimer = 0;
    TakeExitAfterIbent();
}

void Stage::DrawMap() {
    for (int r = 0; r < RoomTiles; ++r) {
        for (int c = 0; c < RoomTiles; ++c) {
            const float sx = static_cast<float>(32 * c + 16 - CameraX);
            const float sy = static_cast<float>(32 * r + 16 - CameraY);
            if (sx < -15 || sx > 655 || sy < -15 || sy > 495) continue;
            const int t = tiles[r][c];
            if (t < 0 || t >= 30) continue;
            if (t == 1) {
                DrawRotaGraphF(sx, sy, 1.0, 0.0, TileImage[0][0], TRUE);
                DrawRotaGraphF(sx, sy, 1.0, 0.0, TileImage[0][1], TRUE);
            } else if (t == 25) {
                DrawRotaGraphF(sx, sy, 1.0, 0.0, TileImage[0][0], TRUE);
            } else {
                DrawRotaGraphF(sx, sy, 1.0, 0.0, TileImage[0][t], TRUE);
            }
        }
    }
}

void Stage::PlaceMapObjects() {
    for (int r = 1; r < RoomTiles - 1; ++r) {
        for (int c = 1; c < RoomTiles - 1; ++c) {
            const int t = tiles[r][c];
            if (t == 1 || (t >= 16 && t <= 24)) {
                if (void* s = TakeSlot<MapObject>(MapObjectPool))
                    new (s) MapObject(32.0f * c, 32.0f * r, t, 32, c, r);
            } else if (t == 25) {
                if (void* s = TakeSlot<MapObject002>(MapObject001Pool)) new (s) MapObject002(32.0f * c, 32.0f * r, 32);
            }
        }
    }
}
