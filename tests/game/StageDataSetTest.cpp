// The stages of our data set: every room loads, fits its pools, and can be
// walked from each entry to each exit.
#include <filesystem>
#include <queue>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/stage/MoveObject.h"
#include "game/stage/Stage.h"
#include "game/task/PlayPools.h"
#include "platform/Headless.h"
#include "support/TempGameFolder.h"

namespace {

bool Solid(int t) { return t == 1 || (t >= 16 && t <= 25); }

std::vector<CMover*> Members(TaskPool* pool) {
    std::vector<CMover*> out;
    ForEachTask<CMover>(pool, [&](CMover* m) { out.push_back(m); });
    return out;
}

struct Exit {
    int room, x, y, w, h, entryX, entryY, target, afterIbent;
};

class DataSetStage : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        headless::UseHeadlessBackend();
        folder.CopyIn(std::filesystem::path(KELVORRA_GAME_DATA) / "datas", "datas");
        SelectedStage = GetParam();
        SelectedCharacter = 0;
        CreatePlayPools();
        stage = new Stage(GetParam());
    }
    void TearDown() override {
        delete stage;
        FreePlayPools();
    }

    void EnterRoom(int row, int column) {
        ClearPlayPools();
        stage->roomRow = row;
        stage->roomColumn = column;
        CurrentRoomRow = static_cast<short>(row);
        CurrentRoomColumn = static_cast<short>(column);
        for (int r = 0; r < 40; ++r)
            for (int c = 0; c < 40; ++c) tiles[r][c] = stage->tiles[r][c] = stage->map[row][column][r][c];
        stage->LoadObjectData(column, row);
    }

    // Tiles reachable from (column, row) over open ground.
    std::set<std::pair<int, int>> Reachable(int column, int row) const {
        std::set<std::pair<int, int>> seen;
        std::queue<std::pair<int, int>> todo;
        todo.push({column, row});
        seen.insert({column, row});
        while (!todo.empty()) {
            auto [c, r] = todo.front();
            todo.pop();
            const int step[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (auto& s : step) {
                const int nc = c + s[0], nr = r + s[1];
                if (nc < 0 || nr < 0 || nc >= 40 || nr >= 40 || Solid(tiles[nr][nc])) continue;
                if (seen.insert({nc, nr}).second) todo.push({nc, nr});
            }
        }
        return seen;
    }

    TempGameFolder folder;
    Stage* stage = nullptr;
    int tiles[40][40] = {};
};

TEST_P(DataSetStage, EveryRoomFitsItsPoolsAndEveryExitLeadsSomewhereWalkable) {
    std::vector<Exit> exits;
    int bossRooms = 0, finalRooms = 0;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            SCOPED_TRACE("room " + std::to_string((row + 1) * 10 + column));
            EnterRoom(row, column);
            stage->PlaceMapObjects();
            EXPECT_LT(MapObjectPool->Count(), MapObjectPool->capacity) << "solid tiles past the pool would not block";
            int pushables = 0;
            for (int r = 0; r < 40; ++r)
                for (int c = 0; c < 40; ++c)
                    if (stage->objects[r][c] == 1 || stage->objects[r][c] == 2) {
                        ++pushables;
                        EXPECT_FALSE(Solid(tiles[r][c])) << "pushable object at " << c << "," << r;
                    }
            for (int slot = 0; slot < 30; ++slot) {
                if (stage->itemTable->kind[row][column][slot] < 0) continue;
                const int c = static_cast<int>(stage->itemTable->position[row][column][slot][0]);
                const int r = static_cast<int>(stage->itemTable->position[row][column][slot][1]);
                ASSERT_TRUE(c >= 0 && c < 40 && r >= 0 && r < 40);
                EXPECT_FALSE(Solid(tiles[r][c])) << "item at " << c << "," << r;
            }
            EXPECT_LE(MapObject001Pool->Count() + pushables, MapObject001Pool->capacity);

            EnemyData enemies;
            ClearTaskPool(EnemyPool);
            const bool boss = LoadEnemyData(enemies, stage->stageNo, row, column);
            for (const CMover* e : Members(EnemyPool))
                EXPECT_FALSE(Solid(tiles[static_cast<int>(e->y) / 32][static_cast<int>(e->x) / 32]))
                    << "enemy at " << e->x << "," << e->y;
            if (boss) {
                ++bossRooms;
                finalRooms += enemies.roomFinalBoss;
                EXPECT_GE(enemies.bossId, 0);
                EXPECT_LE(enemies.bossId, 3);
                if (enemies.roomFinalBoss) {
                    EXPECT_EQ(row, stage->bossRoomRow);
                    EXPECT_EQ(column, stage->bossRoomColumn);
                }
                BossFlagTable flags;
                LoadBossFlagTable(flags, stage->stageNo, enemies.bossId);
                for (int p = 0; p < 4; ++p) {
                    EXPECT_GT(flags.FlagCount(p), 0);
                    EXPECT_GT(flags.PhaseHP(p), 0);
                    for (int k = 0; k < flags.FlagCount(p); ++k)
                        EXPECT_FALSE(Solid(tiles[flags.FlagRow(p, k)][flags.FlagColumn(p, k)]));
                }
            }

            // Every exit, as if every boss room were cleared and none led back.
            for (int& room : stage->clearedRooms) room = -1;
            stage->roomsToOpenBoss = 0;
            stage->LoadMoveData();
            ForEachTask<MoveObject>(MoveObjectPool, [&](MoveObject* m) {
                exits.push_back({(row + 1) * 10 + column, static_cast<int>(m->x) / 32, static_cast<int>(m->y) / 32,
                                 m->width / 32, m->height / 32, m->entryX, m->entryY, m->targetRoom,
                                 m->exitAfterIbent});
            });
        }
    }
    EXPECT_EQ(bossRooms, 4);
    EXPECT_EQ(finalRooms, 1);
    ASSERT_FALSE(exits.empty());

    // From each exit's entry tile, every exit of the room it leads into can be reached.
    for (const Exit& e : exits) {
        SCOPED_TRACE("exit of room " + std::to_string(e.room) + " into " + std::to_string(e.target));
        ASSERT_TRUE(IsRoomNo(e.target));
        EnterRoom(e.target / 10 - 1, e.target % 10);
        ASSERT_FALSE(Solid(tiles[e.entryY][e.entryX]));
        const auto reach = Reachable(e.entryX, e.entryY);
        for (const Exit& out : exits) {
            if (out.room != e.target) continue;
            // Not standing in an exit on arrival, and each exit reachable.
            const int px = e.entryX * 32 + 16, py = e.entryY * 32 + 16;
            EXPECT_FALSE(px + 8 >= out.x * 32 && px - 8 <= (out.x + out.w) * 32 && py + 8 >= out.y * 32 &&
                         py - 8 <= (out.y + out.h) * 32);
            bool found = false;
            for (int r = out.y; r < out.y + out.h; ++r)
                for (int c = out.x; c < out.x + out.w; ++c) found = found || reach.count({c, r});
            EXPECT_TRUE(found) << "exit into " << out.target;
        }
    }
    // The start room's entry tile is open ground.
    const StageConstants c = StageConstantsOf(GetParam());
    EXPECT_FALSE(Solid(stage->map[c.startRow][c.startColumn][c.entryY][c.entryX]));
}

INSTANTIATE_TEST_SUITE_P(BothStages, DataSetStage, ::testing::Values(0, 1));

}  // namespace
