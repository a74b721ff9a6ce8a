#include "shell/ScoreFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DxLib.h"
#include "shell/Input.h"

ScoreData* CurrentScoreData;

namespace {

constexpr const char* ScoreFileName = "Score.dat";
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

void ReportUnreadable() {
    // "Score.datを読み込めませんでした"
    printfDx("Score.dat\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\n");
}

// Where a save must go: the file a link names, so the link stays a link.
std::string SaveTarget() {
    std::string path = ScoreFileName;
    for (int hops = 0; hops < 16; ++hops) {
        char link[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), link, sizeof link - 1);
        if (length < 0) break;
        link[length] = 0;
        const std::string::size_type slash = path.rfind('/');
        if (link[0] == '/' || slash == std::string::npos)
            path = link;
        else
            path = path.substr(0, slash + 1) + link;
    }
    return path;
}

// Reads up to size bytes of a regular file; -1 when it is missing, -2 when
// it is there but unreadable (a folder, a pipe, no permission).
long ReadSave(uint8_t* bytes, long size) {
    // Non-blocking, so that a pipe in its place cannot hang the start.
    const int fd = open(ScoreFileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? -1 : -2;
    struct stat info;
    long length = -2;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        length = 0;
        while (length < size) {
            const ssize_t got = read(fd, bytes + length, size_t(size - length));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                length = -2;
                break;
            }
            if (got == 0) break;
            length += got;
        }
    }
    close(fd);
    return length;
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
    uint8_t bytes[ScoreFileSize];
    const long read = ReadSave(bytes, ScoreFileSize);
    if (read == -1) {
        SaveScoreFile(*CurrentScoreData);
        return;
    }
    if (read < 0) {
        // Whatever stands there may be the player's; it is never replaced.
        ReportUnreadable();
        return;
    }
    const auto length = static_cast<size_t>(read);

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
    // would pass over a save the player marked read-only, or over something
    // that is not a file at all, so those are kept.
    const std::string target = SaveTarget();
    const std::string temp = target + ".tmp";
    struct stat info;
    const bool exists = stat(target.c_str(), &info) == 0;
    const bool keep = exists && (!S_ISREG(info.st_mode) || (info.st_mode & 0222) == 0);
    bool written = false;
    if (FILE* file = keep ? nullptr : std::fopen(temp.c_str(), "wb")) {
        written = std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes &&
                  std::fflush(file) == 0 && fsync(fileno(file)) == 0;
        written = std::fclose(file) == 0 && written;
        written = written && std::rename(temp.c_str(), target.c_str()) == 0;
        if (!written) std::remove(temp.c_str());
    }
    if (!written) {
        // "Score.datを保存できませんでした"
        printfDx("Score.dat\x82\xF0\x95\xDB\x91\xB6\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\n");
    }
    return written;
}
