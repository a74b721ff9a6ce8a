// The stage being played: its rooms and tables, its progress, its music and
// the mode flags by which the play scene decides what each frame does.
#pragma once

#include "game/stage/StageTables.h"

class PauseMenu;
class MoveObject;
struct IbentTextData;

// The base of the story stage and the shot-game stage.
class StageData {
public:
    virtual void Step() = 0;
    virtual ~StageData() = default;
};

class Stage : public StageData {
public:
    explicit Stage(int stageNumber);
    ~Stage() override;
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    void Step() override;  // the story game's frame step

    // Trigger checks after the hit judgement of a normal-play frame.
    void CheckTriggers();
    void CheckTriggersShot();

    // Rooms, camera and room change.
    void SetupRoom();
    void CheckExit();
    bool StepRoomChange();
    void ChangeRoom(int roomNo);
    void LeaveBossRoom();
    void DrawMap();

    // Tables.
    void LoadMapData();
    void LoadObjectData(int roomColumn, int roomRow);
    void LoadIbentData();
    void LoadMoveData();
    void PlaceMapObjects();

    // Boss battle control (game/stage/BossBattle.cpp).
    bool StepBossFlags(bool timeOut);
    void PlaceFirstBossFlag();

    // The room's players and enemies (game/stage/RoomCast.cpp).
    void CreatePlayer(float screenX, float screenY);
    void CarryPlayerValues();
    // The first standing player (not jumping, not the decoy, not dying)
    // inside an exit takes it.
    MoveObject* FindTakenExit() const;
    void SetEnemyHP(int hp);
    void ActivateEnemies();

    // Marks a boss room cleared: the first free entry of clearedRooms.
    void RecordClearedRoom(int roomNo);
    int ClearedRoomCount() const;  // the entries before the first -1
    bool IsClearedRoom(int roomNo) const;
    // Takes the entry of the last exit marked for use after a beaten boss.
    void TakeExitAfterIbent();

    unsigned char bossBattle = 0;
    unsigned char stageOver = 0;
    unsigned char paused = 0;
    unsigned char ibentRunning = 0;
    unsigned char roomChange = 0;
    int changeFrame = 0;
    int roomCode = 0;
    int entryX = 0;
    int entryY = 0;
    int stageNo = 0;
    unsigned char leaveAfterIbent = 0;
    unsigned char firstIbentDone = 0;
    signed char map[StageRooms][StageRooms][RoomTiles][RoomTiles] = {};
    int tiles[RoomTiles][RoomTiles] = {};
    int objects[RoomTiles][RoomTiles] = {};
    int roomRow = 0;
    int roomColumn = 0;
    int bossRoomRow = 0;
    int bossRoomColumn = 0;
    PauseMenu* pauseMenu = nullptr;
    // The talk text of the running event. An open examine sign keeps its own
    // text in signText, so neither can free the other's.
    IbentTextData* pageBuffer = nullptr;
    unsigned char finalBossRoom = 0;
    int roomsToOpenBoss = 0;
    int clearedRooms[10];
    short endCount = 0;
    unsigned char textIbentActive = 0;
    BossFlagTable* bossFlags = nullptr;
    EnemyData* enemyData = nullptr;
    ItemTable* itemTable = nullptr;
    struct Bgm {
        int handle = -1;
    }* bgm = nullptr;
    unsigned char cleared = 0;
    IbentTextData* signText = nullptr;
};

// The stage of the play scene that runs, for the code that works on it from
// outside (events, the boss battle, the status display); null between plays.
extern Stage* CurrentStage;

// The boss-flag touches of the running story battle (game/stage/BossBattle.cpp).
void JudgeBossFlags();

// RoomNo = (room row + 1) x 10 + room column. A number whose row or column
// falls outside the 5 x 5 grid names no room.
inline bool IsRoomNo(int roomNo) { return roomNo >= 10 && roomNo <= 54 && roomNo % 10 <= 4; }

// Per-stage constants; any other stage number gives 0 everywhere.
struct StageConstants {
    int startRow, startColumn;
    int entryX, entryY;
    int bossRow, bossColumn;
    int roomsToOpenBoss;
};
StageConstants StageConstantsOf(int stageNo);

// Zeroes the hold count of a function slot's pad input, so a key held through
// a menu or a fade must be pressed again.
void ClearHoldCount(int slot);
