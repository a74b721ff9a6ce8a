#include "menu/ScoreTable.h"

#include "menu/Menu.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"
#include "shell/ScoreFile.h"

namespace {

constexpr int CharacterNameWords[] = {4, 5, 6, 29};

float RankY(int rank) { return 200.0f + 37.0f * rank; }

}  // namespace

int ScoreDigit(int score, int k) {
    if (score <= 0) return 0;
    if (k == 0) return score / 10000000;
    int power = 1;
    for (int i = k; i < ScoreDigitCount - 1; ++i) power *= 10;
    return score / power % 10;
}

int& StoredScore(int character, int stage, int difficulty, int rank) {
    return CurrentScoreData->score[character][stage][difficulty][rank];
}

void DrawScoreTableFrame(int character, int difficulty, int stage) {
    DrawGraph(0, 0, MenuBackImage, TRUE);
    DrawTextImage(28, 300, 240, 0.9);  // the score bar
    DrawTextImage(39, 300, 75, 1.0);   // score_title
    if (character >= 0 && character < 4) DrawTextImage(CharacterNameWords[character], 230, 110, 0.9);
    if (difficulty >= 0 && difficulty < 4) DrawTextImage(9 + difficulty, 450, 140, 0.9);
    if (stage >= 0 && stage < 2) DrawTextImage(30 + stage, 350, 170, 0.9);
}

void DrawScoreRank(int rank, const int* digits) {
    DrawTextImage(33 + rank, 250, RankY(rank), 1.0);  // score_one .. score_five
    for (int k = 0; k < ScoreDigitCount; ++k) DrawDigit(digits[k], 350.0f + 15 * k, RankY(rank), 1.0);
}
