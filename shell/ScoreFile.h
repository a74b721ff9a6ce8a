#pragma once

#include <cstdint>

// Score.dat: the key configuration, the top five of every character, stage
// and difficulty, and the stages each character may select.

constexpr int ScoreCharacters = 4;  // 0-2 the story characters, 3 the shot game
constexpr int ScoreStages = 7;      // only 0 and 1 are played
constexpr int ScoreDifficulties = 4;
constexpr int ScoreRanks = 5;       // rank 0 the highest

struct ScoreData {
    int32_t score[ScoreCharacters][ScoreStages][ScoreDifficulties][ScoreRanks];
    uint8_t stageFlag[ScoreCharacters][ScoreStages];  // 1: the stage may be selected
};

// File layout, little-endian, no header.
constexpr long ScoreFileKeyConfigOffset = 0;
constexpr long ScoreFileScoreOffset = 36;
constexpr long ScoreFileStageFlagOffset = 2276;
constexpr long ScoreFileSize = 2304;

// The record in use; replaced by LoadStartupData.
extern ScoreData* CurrentScoreData;

void InitScoreData(ScoreData& record);
// Reads Score.dat into KeyConfigTable, KeyConfigEdit and CurrentScoreData;
// writes the defaults when the file is missing.
void LoadScoreFile();
// Writes KeyConfigTable and the record. A failed save keeps the old file and
// is reported on the screen log; the answer says whether it was written.
bool SaveScoreFile(const ScoreData& record);
