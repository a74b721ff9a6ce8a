// One fuzz input is every CSV stage table at once: the map, object, exit,
// event, item, enemy and boss-flag files all hold its bytes. A story play
// is built on them and run for a few frames, so what the tables place is
// stepped and drawn too, then taken through the room's first exit; then
// every room's tables are read once more.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzFolder.h"
#include "game/GameGlobals.h"
#include "game/scene/Game_Body.h"
#include "game/stage/MoveObject.h"
#include "game/stage/Stage.h"
#include "game/stage/StageTables.h"
#include "game/task/PlayPools.h"
#include "shell/Resources.h"

namespace {

constexpr const char* TableFile = "table.csv";

void LinkTables(const FuzzFolder& folder) {
    char name[96];
    for (int stage = 1; stage <= 2; ++stage) {
        for (int column = 0; column < StageRooms; ++column) {
            const char* const forms[] = {
                "datas/mapdata/StageMapData%d_%d.csv",   "datas/objectdata/StageObjectData%d_%d.csv",
                "datas/objectdata/StageMoveData%d_%d.csv", "datas/ibentdata/StageIbentData%d_%d.csv",
                "datas/enemydata/EnemyData%d-%d.csv",
            };
            for (const char* form : forms) {
                std::snprintf(name, sizeof name, form, stage, column);
                folder.Link(name, TableFile);
            }
        }
        std::snprintf(name, sizeof name, "datas/item/ItemData%02d.csv", stage);
        folder.Link(name, TableFile);
        for (int boss = 0; boss < 10; ++boss) {
            std::snprintf(name, sizeof name, "datas/Bossdata/StageBossFlag%d_%02d.csv", stage, boss);
            folder.Link(name, TableFile);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    const FuzzFolder folder;
    if (!ready) {
        LoadStartupData();
        LinkTables(folder);
        ready = true;
    }
    folder.Write(TableFile, data, size);
    // The length picks the stage, the character and the difficulty.
    SelectedStage = static_cast<int>(size % 2);
    SelectedCharacter = static_cast<int>(size / 2 % 3);
    Nanido = static_cast<int>(size / 6 % 4);
    Game_Body body;
    for (int frame = 0; frame < 5; ++frame) body.Run();

    // Through the first exit of the room, as a player walking into it would.
    Stage& stage = *body.stage;
    MoveObject* exit = nullptr;
    ForEachTask<MoveObject>(MoveObjectPool, [&](MoveObject* m) {
        if (!exit) exit = m;
    });
    if (exit) {
        stage.entryX = exit->entryX;
        stage.entryY = exit->entryY;
        stage.ChangeRoom(exit->targetRoom);
        for (int frame = 0; frame < 3; ++frame) body.Run();
    }

    EnemyData enemies;
    BossFlagTable flags;
    LoadBossFlagTable(flags, stage.stageNo, 0);
    for (int phase = -1; phase <= BossPhases; ++phase) {
        const int count = flags.FlagCount(phase);
        if (count < 0 || count > FlagsPerPhase) FuzzFault("a boss phase counts more flags than it holds");
        flags.FlagColumn(phase, count);
        flags.PhaseHP(phase);
    }
    for (int row = 0; row < StageRooms; ++row) {
        stage.LoadObjectData(row, row);
        LoadEnemyData(enemies, stage.stageNo, row, 0);
        for (int column = 0; column < StageRooms; ++column) SpawnRoomItems(*stage.itemTable, row, column);
    }
    return 0;
}
