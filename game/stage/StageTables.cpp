#include "game/stage/StageTables.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "game/GameGlobals.h"
#include "game/scene/EventCalls.h"
#include "game/stage/MoveObject.h"
#include "game/stage/Stage.h"
#include "game/stage/RoomCast.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"

// ---- The byte reader ----

bool TableReader::Load(const char* path, std::string& bytes) {
    bytes.clear();
    const int file = FileRead_open(path, FALSE);
    if (file == 0) return false;
    char block[65536];
    for (int got; (got = FileRead_read(block, sizeof block, file)) > 0;) bytes.append(block, std::size_t(got));
    FileRead_close(file);
    return true;
}

int TableReader::PeekByte() const {
    if (pos_ >= data_.size()) return -1;
    const int c = static_cast<unsigned char>(data_[pos_]);
    return c == 0xFF ? -1 : c;
}

void TableReader::SkipLine() {
    for (int c; (c = PeekByte()) != -1;) {
        ++pos_;
        if (c == '\n') return;
    }
}

void TableReader::SkipLines(int count) {
    for (int i = 0; i < count && PeekByte() != -1; ++i) SkipLine();
}

void TableReader::SkipLineAfterFirstByte() {
    if (PeekByte() == -1) return;
    ++pos_;
    SkipLine();
}

TableReader::Token TableReader::Next(int& value) {
    char text[64];
    std::size_t length = 0;
    for (;;) {
        const int c = PeekByte();
        if (c == -1) return End;  // a value pending here is dropped
        ++pos_;
        if (c == '/') {
            SkipLine();
            return SectionEnd;
        }
        if (c == ',' || c == '\n') break;
        text[length++] = static_cast<char>(c);
        if (length == sizeof text) break;
    }
    value = TableValue(std::string_view(text, length));
    return Value;
}

int TableValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}

namespace {

// Calls fn(section, values) for every complete record of n values; a record
// belongs to the section of its last value. fn answers false to stop.
template <class F>
void ReadRecords(TableReader& reader, int n, F fn) {
    int section = 0, count = 0;
    int values[16];
    for (;;) {
        int v = 0;
        const TableReader::Token t = reader.Next(v);
        if (t == TableReader::End) return;
        if (t == TableReader::SectionEnd) {
            ++section;
            continue;
        }
        values[count++] = v;
        if (count == n) {
            count = 0;
            if (!fn(section, values)) return;
        }
    }
}

// A length in tiles from a table, in pixels; saturated like the values.
int TilePixels(int tiles) {
    const long long pixels = tiles * 32LL;
    return pixels > INT_MAX ? INT_MAX : pixels < INT_MIN ? INT_MIN : static_cast<int>(pixels);
}

// The file's reader past its header lines; false when the file is missing.
bool OpenTable(const char* path, int headerLines, TableReader& reader) {
    std::string bytes;
    if (!TableReader::Load(path, bytes)) return false;
    reader = TableReader(std::move(bytes));
    reader.SkipLines(headerLines);
    return true;
}

}  // namespace

// ---- BossFlagTable ----

namespace {
bool InTable(int phase, int flag) { return phase >= 0 && phase < BossPhases && flag >= 0 && flag < FlagsPerPhase; }
}  // namespace

int BossFlagTable::FlagColumn(int phase, int flag) const {
    return InTable(phase, flag) ? values[1 + 2 * (FlagsPerPhase * phase + flag)] : 0;
}
int BossFlagTable::FlagRow(int phase, int flag) const {
    return InTable(phase, flag) ? values[2 + 2 * (FlagsPerPhase * phase + flag)] : 0;
}
int BossFlagTable::FlagCount(int phase) const {
    if (phase < 0 || phase >= BossPhases) return 0;
    const int n = values[151 + phase];
    return n < 0 ? 0 : n > FlagsPerPhase ? FlagsPerPhase : n;
}
int BossFlagTable::PhaseHP(int phase) const { return phase >= 0 && phase < BossPhases ? values[156 + phase] : 0; }

void LoadBossFlagTable(BossFlagTable& table, int stageNo, int bossId) {
    char path[96];
    std::snprintf(path, sizeof path, "datas/Bossdata/StageBossFlag%1d_%02d.csv", stageNo + 1, bossId);
    std::string bytes;
    if (!TableReader::Load(path, bytes)) return;
    TableReader reader(std::move(bytes));
    reader.SkipLines(1);
    int phase = 0, index = 0, column = 0;  // index 0 is the hit points
    auto finishPhase = [&] {
        if (phase < BossPhases) {
            const int pairs = index > 0 ? (index - 1) / 2 : 0;  // a dangling column is no flag
            table.values[151 + phase] = pairs < FlagsPerPhase ? pairs : FlagsPerPhase;
        }
    };
    for (;;) {
        int v = 0;
        const TableReader::Token t = reader.Next(v);
        if (t == TableReader::End) break;
        if (t == TableReader::SectionEnd) {
            finishPhase();
            ++phase;
            index = 0;
            continue;
        }
        if (phase < BossPhases) {
            if (index == 0) {
                table.values[156 + phase] = v;
            } else if (index % 2 == 1) {
                column = v;
            } else {
                const int flag = index / 2 - 1;
                if (flag < FlagsPerPhase) {
                    table.values[1 + 2 * (FlagsPerPhase * phase + flag)] = column;
                    table.values[2 + 2 * (FlagsPerPhase * phase + flag)] = v;
                }
            }
        }
        ++index;
    }
    finishPhase();
}

// ---- ItemData ----

void LoadItemData(ItemTable& table, int stageNo) {
    for (auto& column : table.position)
        for (auto& room : column)
            for (auto& slot : room) slot[0] = slot[1] = -1;
    for (auto& column : table.kind)
        for (auto& room : column)
            for (float& k : room) k = -1;
    char path[64];
    std::snprintf(path, sizeof path, "datas/item/ItemData%02d.csv", stageNo + 1);
    std::string bytes;
    if (!TableReader::Load(path, bytes)) return;
    TableReader reader(std::move(bytes));
    reader.SkipLines(2);
    int lastColumn = 0, slot = 0;
    ReadRecords(reader, 3, [&](int section, const int* v) {
        if (section >= StageRooms * StageRooms) return false;
        const int row = section % StageRooms, column = section / StageRooms;
        if (column != lastColumn) {
            lastColumn = column;
            slot = 0;
        }
        if (slot < ItemSlots) {
            table.position[row][column][slot][0] = static_cast<float>(v[0]);
            table.position[row][column][slot][1] = static_cast<float>(v[1]);
            table.kind[row][column][slot] = static_cast<float>(v[2]);
        }
        ++slot;
        return true;
    });
}

void SpawnRoomItems(const ItemTable& table, int roomRow, int roomColumn) {
    if (roomRow < 0 || roomRow >= StageRooms || roomColumn < 0 || roomColumn >= StageRooms) return;
    for (int slot = 0; slot < ItemSlots; ++slot) {
        // Kinds past the item images are kept in the table but never made.
        // The test is on the stored value, which may lie past the int range.
        const float stored = table.kind[roomRow][roomColumn][slot];
        if (!(stored >= 0 && stored <= 6)) continue;
        const int kind = static_cast<int>(stored);
        PlaceItem(table.position[roomRow][roomColumn][slot][0] * 32, table.position[roomRow][roomColumn][slot][1] * 32,
                  kind, slot);
    }
}

// ---- EnemyData ----

bool LoadEnemyData(EnemyData& data, int stageNo, int roomRow, int roomColumn) {
    data.bossId = -1;
    data.roomFinalBoss = 0;
    char path[64];
    std::snprintf(path, sizeof path, "datas/enemydata/EnemyData%1d-%1d.csv", stageNo + 1, roomColumn);
    TableReader reader("");
    if (!OpenTable(path, 2, reader)) return false;
    bool boss = false;
    int row = 0;
    ReadRecords(reader, 7, [&](int section, const int* v) {
        if (section != roomRow) return true;
        if (v[2] == 1 || v[2] == 2) {
            data.bossId = v[3];
            if (v[2] == 2) data.finalBoss = data.roomFinalBoss = 1;
            PlaceBoss(static_cast<float>(v[0]), static_cast<float>(v[1]), v[3]);
            boss = true;
            return true;
        }
        const int index = row++;
        if (index >= EnemyRows) return true;
        if (CurrentRoomRow < 0 || CurrentRoomRow >= StageRooms || CurrentRoomColumn < 0 ||
            CurrentRoomColumn >= StageRooms)
            return true;
        if (KilledEnemies[CurrentRoomRow][CurrentRoomColumn][index] == 0)
            PlaceEnemy(index, v[6], static_cast<float>(v[0]), static_cast<float>(v[1]), v[3], v[4]);
        return true;
    });
    return boss;
}

// ---- The stage's own tables ----

void Stage::LoadMapData() {
    int room = 0;  // rooms in column-major order: row room % 5, column room / 5
    for (int k = 0; k < 5 && room < StageRooms * StageRooms; ++k) {
        char path[64];
        std::snprintf(path, sizeof path, "datas/mapdata/StageMapData%1d_%1d.csv", stageNo + 1, k);
        std::string bytes;
        if (!TableReader::Load(path, bytes)) {
            printfDx("read error\n");
            return;
        }
        TableReader reader(std::move(bytes));
        int count = 0;  // values of the room being filled
        for (;;) {
            int v = 0;
            const TableReader::Token t = reader.Next(v);
            if (t == TableReader::End) break;
            if (t == TableReader::SectionEnd) continue;
            map[room % 5][room / 5][count / RoomTiles][count % RoomTiles] = static_cast<signed char>(v);
            if (++count == RoomTiles * RoomTiles) {
                count = 0;
                if (++room == StageRooms * StageRooms) break;
            }
        }
    }
}

void Stage::LoadObjectData(int column, int row) {
    std::memset(objects, 0, sizeof objects);
    char path[64];
    std::snprintf(path, sizeof path, "datas/objectdata/StageObjectData%1d_%1d.csv", stageNo + 1, column);
    std::string bytes;
    if (!TableReader::Load(path, bytes)) {
        printfDx("read error\n");
        return;
    }
    TableReader reader(std::move(bytes));
    reader.SkipLines(2);
    int skipped = 0;
    const int toSkip = row * RoomTiles;
    while (skipped < toSkip && reader.PeekByte() != -1) {
        if (reader.PeekByte() == '/') {
            reader.SkipLine();  // not counted
        } else {
            reader.SkipLineAfterFirstByte();
            ++skipped;
        }
    }
    int count = 0;
    while (count < RoomTiles * RoomTiles) {
        int v = 0;
        const TableReader::Token t = reader.Next(v);
        if (t == TableReader::End) break;
        if (t == TableReader::SectionEnd) continue;
        objects[count / RoomTiles][count % RoomTiles] = v;
        ++count;
    }
}

void Stage::LoadIbentData() {
    char path[64];
    std::snprintf(path, sizeof path, "datas/ibentdata\\StageIbentData%1d_%1d.csv", stageNo + 1, roomColumn);
    TableReader reader("");
    if (!OpenTable(path, 2, reader)) return;
    const StageConstants c = StageConstantsOf(stageNo);
    const bool startRoom = roomRow == c.startRow && roomColumn == c.startColumn;
    ReadRecords(reader, 5, [&](int section, const int* v) {
        if (section != roomRow) return true;
        const int x = v[0], y = v[1], size = v[2], kind = v[3], number = v[4];
        if (kind < 2) {
            if (startRoom) {
                if (SelectedCharacter == 3 || firstIbentDone) return true;
                firstIbentDone = 1;
            } else if (kind == 1 && SelectedCharacter == 3) {
                return true;
            }
            PlaceIbent(static_cast<float>(x), static_cast<float>(y), static_cast<float>(size), kind, number, stageNo + 1);
        } else if (kind == 2) {
            PlaceTextIbent(x * 32.0f, y * 32.0f, static_cast<float>(size), number);
        } else if (kind == 3) {
            CreateWindowEffect(number, static_cast<float>(x), static_cast<float>(y), 0, 0);
        }
        return true;
    });
}

void Stage::LoadMoveData() {
    char path[64];
    std::snprintf(path, sizeof path, "datas/objectdata/StageMoveData%1d_%1d.csv", stageNo + 1, roomColumn);
    TableReader reader("");
    if (!OpenTable(path, 2, reader)) return;
    const int finalRoom = (bossRoomRow + 1) * 10 + bossRoomColumn;
    ReadRecords(reader, 9, [&](int section, const int* v) {
        if (section != roomRow) return true;
        const int target = v[6];
        // An exit outside the 5 x 5 grid leads nowhere and is not placed.
        if (!IsRoomNo(target)) return true;
        if (target == finalRoom) {
            if (ClearedRoomCount() < roomsToOpenBoss) return true;
        } else if (IsClearedRoom(target)) {
            return true;
        }
        if (void* s = TakeSlot<MoveObject>(MoveObjectPool))
            new (s) MoveObject(v[0] * 32.0f, v[1] * 32.0f, static_cast<float>(v[3]), v[4], v[5], v[2], target,
                               TilePixels(v[7]), TilePixels(v[8]));
        return true;
    });
}
