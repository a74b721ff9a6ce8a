#include "shell/ScoreFile.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DxLib.h"
#include "shell/Input.h"

ScoreData* CurrentScoreData;

namespace {

constexpr const char* ScoreFileName = "Score.dat";
constexpr const char* ScoreTempName = "Score.dat.tmp";
constexpr int ScoreCount = ScoreCharacters * ScoreStages * ScoreDifficulties * ScoreRanks;
constexpr int FlagCount = ScoreCharacters * ScoreStages;

int32_t ReadInt32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                uint32_t{p[3]} << 24);
}

void WriteInt32(uint8_t* p, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

void SetDefaultKeyConfig() {
    std::memcpy(KeyConfigTable, DefaultKeyConfig, sizeof KeyConfigTable);
    std::memcpy(KeyConfigEdit, DefaultKeyConfig, sizeof KeyConfigEdit);
}

}  // namespace

void InitScoreData(ScoreData& record) {
    for (auto& stages : record.score)
        for (auto& difficulties : stages)
            for (auto& ranks : difficulties)
                for (int32_t& score : ranks) score = 1000;
    for (auto& flags : record.stageFlag)
        for (int s = 0; s < ScoreStages; ++s) flags[s] = s < 2 ? 1 : 0;
}

void LoadScoreFile() {
    if (CurrentScoreData == nullptr) {
        CurrentScoreData = new ScoreData;
        InitScoreData(*CurrentScoreData);
    }
    // Defaults first, so that a short file leaves the rest of them in place.
    SetDefaultKeyConfig();
    FILE* file = std::fopen(ScoreFileName, "rb");
    if (file == nullptr) {
        SaveScoreFile(*CurrentScoreData);
        return;
    }
    uint8_t bytes[ScoreFileSize];
    const size_t length = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);

    // Only whole values are taken; a value cut off by the end keeps its default.
    for (int s = 0; s < KeySlotCount; ++s) {
        const size_t at = ScoreFileKeyConfigOffset + 4 * s;
        if (at + 4 > length) break;
        const int32_t input = ReadInt32(bytes + at);
        // A pad input outside the pad would leave the function dead.
        KeyConfigTable[s] = input >= 0 && input < PadInputCount ? input : DefaultKeyConfig[s];
    }
    int32_t* scores = &CurrentScoreData->score[0][0][0][0];
    for (int i = 0; i < ScoreCount; ++i) {
        const size_t at = ScoreFileScoreOffset + 4 * i;
        if (at + 4 > length) break;
        scores[i] = ReadInt32(bytes + at);
    }
    uint8_t* flags = &CurrentScoreData->stageFlag[0][0];
    for (int i = 0; i < FlagCount; ++i) {
        const size_t at = ScoreFileStageFlagOffset + i;
        if (at + 1 > length) break;
        flags[i] = bytes[at];
    }
    std::memcpy(KeyConfigEdit, KeyConfigTable, sizeof KeyConfigEdit);
}

bool SaveScoreFile(const ScoreData& record) {
    uint8_t bytes[ScoreFileSize];
    for (int s = 0; s < KeySlotCount; ++s)
        WriteInt32(bytes + ScoreFileKeyConfigOffset + 4 * s, KeyConfigTable[s]);
    const int32_t* scores = &record.score[0][0][0][0];
    for (int i = 0; i < ScoreCount; ++i) WriteInt32(bytes + ScoreFileScoreOffset + 4 * i, scores[i]);
    std::memcpy(bytes + ScoreFileStageFlagOffset, &record.stageFlag[0][0], FlagCount);

    // The old file stays until the new one is complete on disk. The rename
    // would pass over a save the player marked read-only, so that one is kept.
    struct stat info;
    const bool readOnly = stat(ScoreFileName, &info) == 0 && (info.st_mode & 0222) == 0;
    bool written = false;
    if (FILE* file = readOnly ? nullptr : std::fopen(ScoreTempName, "wb")) {
        written = std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes &&
                  std::fflush(file) == 0 && fsync(fileno(file)) == 0;
        written = std::fclose(file) == 0 && written;
        written = written && std::rename(ScoreTempName, ScoreFileName) == 0;
        if (!written) std::remove(ScoreTempName);
    }
    if (!written) {
        // "Score.datを保存できませんでした"
        printfDx("Score.dat\x82\xF0\x95\xDB\x91\xB6\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\n");
    }
    return written;
}
