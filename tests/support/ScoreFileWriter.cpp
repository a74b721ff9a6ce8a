#include "support/ScoreFileWriter.h"

#include "support/ArchiveWriter.h"

ScoreFileImage::ScoreFileImage() {
    for (int32_t& s : score) s = 1000;
    for (int i = 0; i < 28; ++i) stageFlag[i] = i % 7 < 2 ? 1 : 0;
}

int ScoreFileImage::ScoreIndex(int character, int stage, int difficulty, int rank) {
    return ((character * 7 + stage) * 4 + difficulty) * 5 + rank;
}

std::string ScoreFileImage::Bytes() const {
    std::string bytes;
    for (int32_t v : keyConfig) PutUint32(bytes, static_cast<uint32_t>(v));
    for (int32_t v : score) PutUint32(bytes, static_cast<uint32_t>(v));
    for (uint8_t f : stageFlag) bytes.push_back(static_cast<char>(f));
    return bytes;
}

int32_t Int32At(const std::string& bytes, size_t offset) { return static_cast<int32_t>(GetUint32(bytes, offset)); }
