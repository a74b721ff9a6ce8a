#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "event/Ibent.h"
#include "event/TextIbent.h"
#include "game/GameGlobals.h"
#include "game/foe/Enemy.h"
#include "game/player/Item.h"
#include "game/player/MyShip.h"
#include "game/stage/BossFlag.h"
#include "game/scene/EventCalls.h"
#include "game/stage/MoveObject.h"
#include "game/stage/Stage.h"
#include "game/stage/StageTables.h"
#include "game/task/PlayPools.h"
#include "platform/Headless.h"
#include "shell/Resources.h"
#include "support/StageFiles.h"
#include "support/TempGameFolder.h"

namespace {

// Tokens as text: "3" a value, "/" a section break.
std::vector<std::string> Tokens(const std::string& bytes) {
    TableReader reader(bytes);
    std::vector<std::string> out;
    for (;;) {
        int v = 0;
        const TableReader::Token t = reader.Next(v);
        if (t == TableReader::End) return out;
        out.push_back(t == TableReader::SectionEnd ? "/" : std::to_string(v));
    }
}

using T = std::vector<std::string>;

TEST(TableReaderTest, ValueRules) {
    const std::string v64(64, '7');
    const struct {
        const char* what;
        std::string bytes;
        T tokens;
    } cases[] = {
        {"a slash drops the pending value and the rest of its line", "3,4/note,5\n6\n", {"3", "/", "6"}},
        {"an empty line and a trailing comma give 0", "1,\n\n2\n", {"1", "0", "0", "2"}},
        {"carriage returns and trailing text do not matter", "12\r\n 13x,-4\n", {"12", "13", "-4"}},
        {"a value pending at the end of the file is dropped", "1,2", {"1"}},
        {"0xFF ends the reading", "1\n2\xff" "3\n4\n", {"1"}},
        {"a slash line without a line feed ends cleanly", "1\n/abc", {"1", "/"}},
        {"a 64-byte value then its comma gives an extra 0", v64 + ",1\n", {"2147483647", "0", "1"}},
        {"the 65th byte begins a new value", std::string(64, '0') + "5\n", {"0", "5"}},
        {"values saturate instead of overflowing", "99999999999,-99999999999\n", {"2147483647", "-2147483648"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Tokens(c.bytes), c.tokens) << c.what;
}

TEST(TableReaderTest, SkipsEndAtTheEndOfTheFile) {
    TableReader reader("header without line feed");
    reader.SkipLines(2);
    int v = 0;
    EXPECT_EQ(reader.Next(v), TableReader::End);

    TableReader rows("\nlost\nkept\n");
    rows.SkipLineAfterFirstByte();  // a line that is only its line feed swallows the next
    EXPECT_EQ(rows.Next(v), TableReader::Value);
    EXPECT_EQ(rows.PeekByte(), -1);
}

class StageTableFiles : public ::testing::Test {
protected:
    void SetUp() override {
        headless::UseHeadlessBackend();
        SelectedCharacter = 0;
        SelectedStage = 0;
    }
    TempGameFolder folder;
};

// The stage's images come from one opening of the archive: a missing one
// says so once per load, and then once per member it lacks.
TEST_F(StageTableFiles, AStageLoadOpensTheArchiveOnce) {
    // "フォーマットが違います"
    const std::string wrongFormat = "\x83t\x83H\x81[\x83}\x83\x62\x83g\x82\xAA\x88\xE1\x82\xA2\x82\xDC\x82\xB7";
    for (const char* archive : {"missing", "of another format"}) {
        SCOPED_TRACE(archive);
        if (std::string(archive) != "missing") folder.Write("data.dat", std::string(64, 'x'));
        headless::ClearRecords();
        { Stage stage(0); }
        int opens = 0, members = 0;
        for (const headless::BoxRecord& box : headless::Boxes()) {
            // The open failure has the caption "data.dat".
            const bool open = box.caption == "data.dat" || box.text == wrongFormat;
            (open ? opens : members)++;
        }
        EXPECT_EQ(opens, 1);
        EXPECT_EQ(members, 45);
    }
}

TEST_F(StageTableFiles, BossFlagPhasesAndLimits) {
    folder.Write("datas/Bossdata/StageBossFlag1_02.csv", "hdr\n1000,3,4,5,6\n/\n1200,7,8\n");
    BossFlagTable t;
    LoadBossFlagTable(t, 0, 2);
    EXPECT_EQ(t.PhaseHP(0), 1000);
    EXPECT_EQ(t.FlagCount(0), 2);
    EXPECT_EQ(t.FlagColumn(0, 0), 3);
    EXPECT_EQ(t.FlagRow(0, 0), 4);
    EXPECT_EQ(t.FlagColumn(0, 1), 5);
    EXPECT_EQ(t.FlagRow(0, 1), 6);
    EXPECT_EQ(t.PhaseHP(1), 1200);
    EXPECT_EQ(t.FlagCount(1), 1);
    EXPECT_EQ(t.FlagColumn(1, 0), 7);
    EXPECT_EQ(t.FlagRow(1, 0), 8);

    // 17 pairs, a dangling column, then seven phases: only 15 flags and five
    // phases are stored, and the count never says more than was stored.
    std::string many = "hdr\n500";
    for (int k = 0; k < 17; ++k) many += "," + std::to_string(k) + "," + std::to_string(k + 1);
    many += ",99\n/\n1,2,3,4\n/\n/\n/\n9,1,1\n/\n7,7,7\n/\n8,8,8\n";
    folder.Write("datas/Bossdata/StageBossFlag1_03.csv", many);
    BossFlagTable u;
    LoadBossFlagTable(u, 0, 3);
    EXPECT_EQ(u.FlagCount(0), 15);
    EXPECT_EQ(u.FlagColumn(0, 14), 14);
    EXPECT_EQ(u.FlagRow(0, 14), 15);
    EXPECT_EQ(u.FlagCount(1), 1) << "odd value count: the dangling column is no flag";
    EXPECT_EQ(u.PhaseHP(4), 9);
    EXPECT_EQ(u.FlagCount(4), 1);
    EXPECT_EQ(u.values[160], 9) << "phases past the fifth store nothing";
    EXPECT_EQ(u.FlagColumn(5, 0), 0);
    EXPECT_EQ(u.FlagCount(-1), 0);

    BossFlagTable missing;
    LoadBossFlagTable(missing, 0, 7);
    for (int v : missing.values) EXPECT_EQ(v, 0);
}

TEST_F(StageTableFiles, ItemSlotsRunOnWithinAColumn) {
    std::string file = "h\nh\n1,1,0\n2,2,1\n3,3,2\n4,4,3\n/\n5,5,4\n6,6,5\n7,7,6\n/\n/\n/\n/\n";
    file += "9,9,9\n/\n";  // column 1, row 0: kind 9 stays in the table
    folder.Write("datas/item/ItemData01.csv", file);
    ItemTable t;
    LoadItemData(t, 0);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(t.kind[0][0][s], static_cast<float>(s));
    EXPECT_EQ(t.kind[0][0][4], -1);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(t.kind[1][0][s], -1);
    EXPECT_EQ(t.kind[1][0][4], 4);
    EXPECT_EQ(t.position[1][0][6][0], 7);
    EXPECT_EQ(t.kind[1][0][6], 6);
    EXPECT_EQ(t.kind[0][1][0], 9) << "the slot counter restarts with the column";
    EXPECT_EQ(t.position[2][2][0][0], -1);
}

// A damaged table may hold lines of megabytes: it is read in blocks, not a
// byte per call, and the records past such a line are still found.
TEST_F(StageTableFiles, ALineOfMegabytesIsReadInBlocks) {
    const std::string file = "h\nh\n1,2,3\n/" + std::string(4 << 20, 'x') + "\n4,5,6\n/\n";
    folder.Write("datas/item/ItemData01.csv", file);
    headless::ClearRecords();
    ItemTable t;
    LoadItemData(t, 0);
    EXPECT_LT(headless::FileReadCount(), int(file.size() / 1024));
    EXPECT_EQ(t.kind[0][0][0], 3);
    EXPECT_EQ(t.position[1][0][1][0], 4);
    EXPECT_EQ(t.kind[1][0][1], 6) << "the record after the long line, in the next room of the column";
}

TEST_F(StageTableFiles, MapFilesRefillAShortRoomAndStopAtAMissingFile) {
    // File 0 ends in the middle of its third room; file 1 refills that room.
    std::string file0 = StageFiles::Rooms(2, 5) + "7,7,7\n";
    std::string file1 = StageFiles::Rooms(1, 9);
    folder.Write("datas/mapdata/StageMapData1_0.csv", file0);
    folder.Write("datas/mapdata/StageMapData1_1.csv", file1);
    Stage stage(0);
    EXPECT_EQ(stage.map[0][0][39][39], 5);
    EXPECT_EQ(stage.map[1][0][0][0], 5);
    EXPECT_EQ(stage.map[2][0][0][0], 9) << "room 3 filled again from tile (0, 0)";
    EXPECT_EQ(stage.map[2][0][0][3], 9);
    EXPECT_EQ(stage.map[3][0][0][0], 0);
    EXPECT_EQ(headless::LogLines().size(), 2u) << "file 2 missing, and the start room's object table";
    EXPECT_EQ(headless::LogLines()[0], "read error\n");
}

TEST_F(StageTableFiles, ObjectRowsAreFoundByLines) {
    std::string file = "h\nh\n";
    for (int line = 0; line < 40; ++line) file += "8\n";  // room row 0
    file += "/ a note inside the skip is not counted\n";
    for (int line = 0; line < 40; ++line) file += "0,1\n";  // room row 1: 80 values over 40 lines
    folder.Write("datas/objectdata/StageObjectData1_2.csv", file);
    Stage stage(0);
    stage.LoadObjectData(2, 1);
    EXPECT_EQ(stage.objects[0][0], 0);
    EXPECT_EQ(stage.objects[0][1], 1);
    EXPECT_EQ(stage.objects[0][39], 1);
    EXPECT_EQ(stage.objects[1][0], 0) << "values run on by count";
    EXPECT_EQ(stage.objects[2][0], 0);
    EXPECT_EQ(stage.objects[39][39], 0) << "unread values stay 0";

    // An empty line in the skip swallows the line after it, so row 1 starts
    // one line later than the lines suggest.
    std::string shifted = "h\nh\n\nx\n";
    for (int line = 0; line < 39; ++line) shifted += "8\n";
    folder.Write("datas/objectdata/StageObjectData1_3.csv", shifted + "4,4\n");
    stage.LoadObjectData(3, 1);
    EXPECT_EQ(stage.objects[0][0], 4);
    EXPECT_EQ(stage.objects[0][1], 4);
}

class ExitPlacement : public StageTableFiles {
protected:
    void SetUp() override {
        StageTableFiles::SetUp();
        CreatePlayPools();
    }
    void TearDown() override { FreePlayPools(); }
    std::vector<int> Targets() {
        std::vector<int> out;
        ForEachTask<MoveObject>(MoveObjectPool, [&](MoveObject* m) { out.push_back(m->targetRoom); });
        return out;
    }
};

TEST_F(ExitPlacement, ClearedAndUnopenedRoomsGetNoExit) {
    // Stage 0's start room (2, 2) is section 2 of column 2's file; its
    // final boss room is 33.
    folder.Write("datas/objectdata/StageMoveData1_2.csv",
                 "h\nh\n/\n/\n"
                 "1,1,0,1,5,5,22,1,1\n"
                 "2,2,0,1,5,5,33,1,1\n"
                 "3,3,0,1,5,5,99,1,1\n"  // outside the grid
                 "4,4,0,1,5,5,15,1,1\n"  // column 5 does not exist
                 "5,5,1,1,6,7,31,2,3\n"
                 "/\n9,9,0,1,5,5,42,1,1\n");
    Stage stage(0);
    stage.LoadMoveData();
    EXPECT_EQ(Targets(), (std::vector<int>{22, 31}));
    ClearTaskPool(MoveObjectPool);

    stage.RecordClearedRoom(22);
    stage.RecordClearedRoom(12);
    stage.LoadMoveData();
    EXPECT_EQ(Targets(), (std::vector<int>{31})) << "no exit back into a cleared boss room";
    ClearTaskPool(MoveObjectPool);

    stage.RecordClearedRoom(13);
    stage.LoadMoveData();
    EXPECT_EQ(Targets(), (std::vector<int>{33, 31})) << "three cleared rooms open the final boss room";
    MoveObject* last = nullptr;
    ForEachTask<MoveObject>(MoveObjectPool, [&](MoveObject* m) { last = m; });
    EXPECT_EQ(last->x, 160);
    EXPECT_EQ(last->width, 64);
    EXPECT_EQ(last->height, 96);
    EXPECT_EQ(last->entryX, 6);
    EXPECT_EQ(last->entryY, 7);
    EXPECT_EQ(last->exitAfterIbent, 1);
}

TEST_F(ExitPlacement, HugeExitSizesSaturate) {
    folder.Write("datas/objectdata/StageMoveData1_2.csv",
                 "h\nh\n/\n/\n1,1,0,1,5,5,22,2147483647,-99999999999\n");
    Stage stage(0);
    stage.LoadMoveData();
    MoveObject* exit = nullptr;
    ForEachTask<MoveObject>(MoveObjectPool, [&](MoveObject* m) { exit = m; });
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->width, INT_MAX);
    EXPECT_EQ(exit->height, INT_MIN);
}

TEST_F(ExitPlacement, TheFirstFlagPointsAtTheNextOneHoweverFarApart) {
    // Flag 1 lies more than an int of tiles below and left of flag 0.
    folder.Write("datas/Bossdata/StageBossFlag1_00.csv", "h\n100,2147483647,-999,-999,2147483647\n");
    Stage stage(0);
    stage.bossFlags = new BossFlagTable();
    LoadBossFlagTable(*stage.bossFlags, 0, 0);
    BossPhase = 0;
    stage.PlaceFirstBossFlag();
    BossFlag* flag = nullptr;
    ForEachTask<BossFlag>(BossFlagPool, [&](BossFlag* f) { flag = f; });
    ASSERT_NE(flag, nullptr);
    EXPECT_GT(flag->angle, 1.57) << "down and to the left";
    EXPECT_LT(flag->angle, 3.15);
}

TEST_F(ExitPlacement, AnEntryFarPastTheRoomDrawsThePlayerFarOffTheView) {
    // An exit's entry tile comes from its table as it stands.
    Stage stage(0);
    stage.entryX = 100000000;
    stage.entryY = -100000000;
    stage.SetupRoom();
    headless::ClearRecords();
    ForEachTask<MyShip>(MyShipPool, [](MyShip* p) { p->Draw(); });
    ASSERT_FALSE(headless::Draws().empty());
    EXPECT_EQ(headless::Draws()[0].call, "DrawOval");
    EXPECT_GT(headless::Draws()[0].x, 640);
    EXPECT_LT(headless::Draws()[0].y, 0);
}

TEST_F(ExitPlacement, AnEmptyLineShiftsTheLaterRecords) {
    folder.Write("datas/objectdata/StageMoveData1_2.csv",
                 "h\nh\n/\n/\n\n1,1,0,1,5,5,22,1,1\n0,0,0,0,0,0,0,0\n");
    Stage stage(0);
    stage.LoadMoveData();
    // The empty line's 0 starts the first record, whose target is then the
    // 5 of the entry row; the second record ends on the last line's 8th value.
    EXPECT_EQ(Targets(), std::vector<int>{}) << "targets 5 and 0 name no room";
}

TEST_F(ExitPlacement, ItemKindsPastTheIntRangeAreKeptButNeverMade) {
    // Read kinds are stored as floats; the extremes must not be converted back.
    folder.Write("datas/item/ItemData01.csv",
                 "h\nh\n1,1,2147483647\n2,2,-2147483648\n3,3,6\n4,4,99999999999\n5,5,0\n/\n");
    ItemTable t;
    LoadItemData(t, 0);
    EXPECT_EQ(t.kind[0][0][0], 2147483647.0f);
    SpawnRoomItems(t, 0, 0);
    std::vector<int> kinds;
    ForEachTask<Item>(ItemPool, [&](Item* item) { kinds.push_back(item->kind); });
    EXPECT_EQ(kinds, (std::vector<int>{6, 0}));
}

TEST_F(ExitPlacement, AnItemFarPastTheViewShowsItsTextFarOffIt) {
    // A small point item is taken where it lies, and shows its text there.
    LoadStartupData();  // the fonts
    folder.Write("datas/item/ItemData01.csv", "h\nh\n2147483647,-2147483648,2\n/\n");
    ItemTable t;
    LoadItemData(t, 0);
    SpawnRoomItems(t, 0, 0);
    CameraX = CameraY = 0;
    ForEachTask<Item>(ItemPool, [](Item* item) { item->Move(); });
    headless::ClearRecords();
    ForEachTask<Item>(ItemPool, [](Item* item) { item->Draw(); });
    ASSERT_EQ(headless::Draws().size(), 1u);
    EXPECT_GT(headless::Draws()[0].x, 640);
    EXPECT_LT(headless::Draws()[0].y, 0);
}

TEST_F(ExitPlacement, EnemyRowsKeepTheirNumbersWhenKilledRowsAreSkipped) {
    // Room (1, 0): section 1 of column 0. A boss row is not numbered; rows
    // past the 30th are never made; a damaged row reads as zeros.
    std::string rows = "h\nh\n100,100,0,0,0,0,0\n/\n";
    rows += "10,10,0,0,0,0,0\n20,20,0,1,1,0,1\n640,560,1,2,0,0,0\n30,30,0,0,2,0,2\n";
    for (int i = 3; i < 32; ++i) rows += "x,y,z\n0,0,0,0\n";
    rows += "/\n";
    folder.Write("datas/enemydata/EnemyData1-0.csv", rows);
    CurrentRoomRow = 1;
    CurrentRoomColumn = 0;
    KilledEnemies[1][0][1] = 1;
    EnemyData data;
    EXPECT_TRUE(LoadEnemyData(data, 0, 1, 0));
    EXPECT_EQ(data.bossId, 2);
    EXPECT_EQ(data.roomFinalBoss, 0);
    std::vector<int> rowsMade;
    ForEachTask<Enemy>(EnemyPool, [&](Enemy* e) {
        if (!e->isBoss) rowsMade.push_back(e->dataIndex);
    });
    ASSERT_GE(rowsMade.size(), 3u);
    EXPECT_EQ(rowsMade[0], 0);
    EXPECT_EQ(rowsMade[1], 2) << "the killed row is skipped but keeps its number";
    EXPECT_EQ(rowsMade.back(), 29);
    EXPECT_EQ(rowsMade.size(), 29u) << "rows 0 and 2 to 29";
    KilledEnemies[1][0][1] = 0;

    ClearTaskPool(EnemyPool);
    EnemyData none;
    EXPECT_FALSE(LoadEnemyData(none, 0, 3, 0));
    EXPECT_EQ(none.bossId, -1);
    EXPECT_EQ(EnemyPool->Count(), 0);
}

TEST_F(ExitPlacement, TheStartRoomPlacesItsFirstWalkInEventOnceAndItsSignsAtEveryEntry) {
    // Stage 0, room column 2: section 1 is room (1, 2), section 2 the start room (2, 2).
    folder.Write("datas/ibentdata/StageIbentData1_2.csv",
                 "h\nh\n/\n"
                 "10,20,32,0,4\n"
                 "30,40,32,1,5\n"
                 "50,60,32,7,6\n"  // no such kind
                 "/\n"
                 "100,200,32,0,1\n"
                 "300,400,32,1,2\n"  // a second walk-in event of the start room
                 "5,6,16,2,3\n"
                 "7,8,0,3,1\n"
                 "/\n1,1,1,0,9\n");
    auto events = [] {
        std::vector<std::string> out;
        ForEachTask<Ibent>(IbentPool, [&](Ibent* e) {
            out.push_back(std::to_string(static_cast<int>(e->x)) + "," + std::to_string(static_cast<int>(e->y)) +
                          " r" + std::to_string(static_cast<int>(e->radius)) + " k" + std::to_string(e->kind) +
                          " n" + std::to_string(e->number) + " s" + std::to_string(e->stageNumber));
        });
        return out;
    };
    auto signs = [] {
        std::vector<std::string> out;
        ForEachTask<TextIbent>(TextIbentPool, [&](TextIbent* t) {
            out.push_back(std::to_string(static_cast<int>(t->x)) + "," + std::to_string(static_cast<int>(t->y)) +
                          " r" + std::to_string(static_cast<int>(t->radius)) + " n" + std::to_string(t->section));
        });
        return out;
    };
    using Names = std::vector<std::string>;
    Stage stage(0);
    stage.LoadIbentData();
    EXPECT_EQ(events(), (Names{"100,200 r32 k0 n1 s1"}));
    EXPECT_EQ(signs(), (Names{"160,192 r16 n3"})) << "signs stand on tiles";
    EXPECT_EQ(stage.firstIbentDone, 1);
    ClearPlayPools();

    stage.LoadIbentData();
    EXPECT_EQ(events(), Names{}) << "the walk-in event of the start room comes once per stage";
    EXPECT_EQ(signs(), (Names{"160,192 r16 n3"}));
    ClearPlayPools();

    stage.roomRow = 1;
    stage.LoadIbentData();
    EXPECT_EQ(events(), (Names{"10,20 r32 k0 n4 s1", "30,40 r32 k1 n5 s1"}));
    ClearPlayPools();
    SelectedCharacter = 3;
    stage.LoadIbentData();
    EXPECT_EQ(events(), (Names{"10,20 r32 k0 n4 s1"})) << "the shot game has no event after a boss";
    ClearPlayPools();

    // A full pool still uses up the start room's one walk-in event.
    SelectedCharacter = 0;
    Stage fresh(0);
    while (!IbentPool->Full()) PlaceIbent(0, 0, 1, 0, 0, 1);
    fresh.LoadIbentData();
    EXPECT_EQ(fresh.firstIbentDone, 1);
}

TEST(StageConstantsTest, PerStageValues) {
    const struct {
        int stage;
        StageConstants c;
    } cases[] = {{0, {2, 2, 19, 25, 2, 3, 3}}, {1, {3, 2, 19, 19, 2, 0, 1}}, {2, {0, 0, 0, 0, 0, 0, 0}},
                 {-1, {0, 0, 0, 0, 0, 0, 0}}};
    for (const auto& k : cases) {
        const StageConstants c = StageConstantsOf(k.stage);
        EXPECT_EQ(c.startRow, k.c.startRow);
        EXPECT_EQ(c.startColumn, k.c.startColumn);
        EXPECT_EQ(c.entryX, k.c.entryX);
        EXPECT_EQ(c.entryY, k.c.entryY);
        EXPECT_EQ(c.bossRow, k.c.bossRow);
        EXPECT_EQ(c.bossColumn, k.c.bossColumn);
        EXPECT_EQ(c.roomsToOpenBoss, k.c.roomsToOpenBoss);
    }
    EXPECT_FALSE(IsRoomNo(0));
    EXPECT_FALSE(IsRoomNo(9));
    EXPECT_FALSE(IsRoomNo(15));
    EXPECT_FALSE(IsRoomNo(55));
    EXPECT_FALSE(IsRoomNo(-11));
    EXPECT_TRUE(IsRoomNo(10));
    EXPECT_TRUE(IsRoomNo(54));
}

}  // namespace
