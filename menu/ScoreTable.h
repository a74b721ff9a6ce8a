#pragma once

// One top five as the stored-score browser and the score screen show it.

constexpr int ScoreDigitCount = 8;

// Digit k (0 the most significant) of a score as the table shows it; a score
// of 0 or less shows zeros. From 100 000 000 on, digit 0 is 10 or more.
int ScoreDigit(int score, int k);

// The stored score of (character, stage, difficulty, rank) in CurrentScoreData.
int& StoredScore(int character, int stage, int difficulty, int rank);

// The background, the bar and the words above the ranks.
void DrawScoreTableFrame(int character, int difficulty, int stage);
// The rank's word and its eight digits.
void DrawScoreRank(int rank, const int* digits);

template <typename Digit>
void DrawScoreTable(int character, int difficulty, int stage, const Digit (&digits)[5][ScoreDigitCount]) {
    DrawScoreTableFrame(character, difficulty, stage);
    for (int rank = 0; rank < 5; ++rank) {
        int row[ScoreDigitCount];
        for (int k = 0; k < ScoreDigitCount; ++k) row[k] = digits[rank][k];
        DrawScoreRank(rank, row);
    }
}
