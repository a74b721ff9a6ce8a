// The records the CSV stage tables fill, and the byte reader they share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr int StageRooms = 5;      // rooms per row and per column
constexpr int RoomTiles = 40;      // tiles per row and per column of a room
constexpr int ItemSlots = 30;      // item slots per room column
constexpr int EnemyRows = 30;      // enemy rows per room
constexpr int BossPhases = 5;
constexpr int FlagsPerPhase = 15;

// The boss of the current room's boss row, and whether a final boss was met.
struct EnemyData {
    int bossId = -1;
    unsigned char finalBoss = 0;  // once set it stays set for the stage
    unsigned char roomFinalBoss = 0;  // the room just read has a final-boss row
};

// The items of every room: tile column and row, and kind (-1: none or taken).
struct ItemTable {
    float position[StageRooms][StageRooms][ItemSlots][2];
    float kind[StageRooms][StageRooms][ItemSlots];
};

// One boss room's flags: [0] progress; [1 + 2 (15 p + k)], [2 + 2 (15 p + k)]
// column and row of flag k of phase p; [151 + p] flag count; [156 + p] the
// phase's hit-point value.
struct BossFlagTable {
    int values[161] = {};

    int& Progress() { return values[0]; }
    int FlagColumn(int phase, int flag) const;  // 0 outside the table
    int FlagRow(int phase, int flag) const;
    int FlagCount(int phase) const;             // 0 to 15
    int PhaseHP(int phase) const;
};

// The value stream of one table file, as every stage reader sees it:
//  - a value ends at a comma or a line feed and is converted like atoi
//    (leading blanks and sign, digits up to the first other byte), saturated
//    to the int range instead of overflowing;
//  - a value holds at most 64 bytes: the 65th byte begins a new value, so a
//    value of exactly 64 bytes followed by its comma yields that value and
//    then an empty one (0);
//  - a slash drops the value being read and the rest of its line, and ends
//    the current section;
//  - the end of the file or a byte 0xFF ends the reading; a value pending
//    there (a last line without its line feed) is dropped, and every skip
//    (header lines, the rest of a slash line) ends there too.
// A record of n values is counted across slash lines; it belongs to the
// section in which its last value was read.
class TableReader {
public:
    explicit TableReader(std::string bytes) : data_(std::move(bytes)) {}
    // The file's bytes through the file layer; false (and no bytes) when missing.
    static bool Load(const char* path, std::string& bytes);

    enum Token { Value, SectionEnd, End };
    // The next value (into `value`) or section break.
    Token Next(int& value);

    void SkipLines(int count);  // through that many line feeds
    void SkipLine();            // through the next line feed
    int PeekByte() const;       // -1 at the end of the reading
    // Skips from the byte after the next one through the following line
    // feed, so a line that is only its line feed swallows the next line too.
    void SkipLineAfterFirstByte();

private:
    std::string data_;
    std::size_t pos_ = 0;
};

// atoi's reading of a value, saturated to the int range.
int TableValue(std::string_view text);

void LoadItemData(ItemTable& table, int stageNo);
// Fills a new table; a missing file leaves it all 0. A phase's count is
// that of its complete pairs, at most 15: a column left without its row
// (an odd number of values after the hit points) is no flag.
void LoadBossFlagTable(BossFlagTable& table, int stageNo, int bossId);
// Creates the room's boss and the enemies not yet killed; true when the room
// has a boss row.
bool LoadEnemyData(EnemyData& data, int stageNo, int roomRow, int roomColumn);
void SpawnRoomItems(const ItemTable& table, int roomRow, int roomColumn);
