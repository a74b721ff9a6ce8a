#pragma once

#include <functional>
#include <string>

class TempGameFolder;

// Stage tables for tests, in the layout the stage readers expect.
namespace StageFiles {

// `rooms` rooms of 40 lines of 40 values, every value `value`.
std::string Rooms(int rooms, int value);
// All five map files of a stage (file digit stageNo + 1); tile(roomRow,
// roomColumn, tileRow, tileColumn) gives each value.
void WriteMaps(const TempGameFolder& folder, int stageNo,
               const std::function<int(int, int, int, int)>& tile);
// The object table of one room column; object(roomRow, tileRow, tileColumn).
void WriteObjects(const TempGameFolder& folder, int stageNo, int roomColumn,
                  const std::function<int(int, int, int)>& object);
// A sectioned table: two header lines, then sections[i] as the lines of
// room row i, each section closed by a slash line.
std::string Sectioned(const std::string (&sections)[5], int headerLines = 2);

}  // namespace StageFiles
