#include "support/StageFiles.h"

#include "support/TempGameFolder.h"

namespace StageFiles {

std::string Rooms(int rooms, int value) {
    std::string line;
    for (int c = 0; c < 40; ++c) line += (c ? "," : "") + std::to_string(value);
    line += "\n";
    std::string out;
    for (int i = 0; i < rooms * 40; ++i) out += line;
    return out;
}

void WriteMaps(const TempGameFolder& folder, int stageNo, const std::function<int(int, int, int, int)>& tile) {
    for (int column = 0; column < 5; ++column) {
        std::string out;
        for (int row = 0; row < 5; ++row)
            for (int r = 0; r < 40; ++r) {
                for (int c = 0; c < 40; ++c) out += (c ? "," : "") + std::to_string(tile(row, column, r, c));
                out += "\n";
            }
        folder.Write("datas/mapdata/StageMapData" + std::to_string(stageNo + 1) + "_" + std::to_string(column) + ".csv",
                     out);
    }
}

void WriteObjects(const TempGameFolder& folder, int stageNo, int roomColumn,
                  const std::function<int(int, int, int)>& object) {
    std::string out = "objects\nheader\n";
    for (int row = 0; row < 5; ++row)
        for (int r = 0; r < 40; ++r) {
            for (int c = 0; c < 40; ++c) out += (c ? "," : "") + std::to_string(object(row, r, c));
            out += "\n";
        }
    folder.Write("datas/objectdata/StageObjectData" + std::to_string(stageNo + 1) + "_" +
                     std::to_string(roomColumn) + ".csv",
                 out);
}

std::string Sectioned(const std::string (&sections)[5], int headerLines) {
    std::string out;
    for (int i = 0; i < headerLines; ++i) out += "header\n";
    for (const std::string& s : sections) out += s + "/\n";
    return out;
}

}  // namespace StageFiles
