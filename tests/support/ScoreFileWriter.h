#pragma once

#include <cstdint>
#include <string>

// The contents of a Score.dat, built field by field and written in the file's
// layout: 9 key-configuration values, 560 scores, 28 stage flags.
struct ScoreFileImage {
    int32_t keyConfig[9] = {1, 3, 2, 0, 5, 4, 11, 12, 7};
    int32_t score[560];
    uint8_t stageFlag[28];

    ScoreFileImage();  // the defaults of a new save
    static int ScoreIndex(int character, int stage, int difficulty, int rank);
    std::string Bytes() const;
};

int32_t Int32At(const std::string& bytes, size_t offset);
