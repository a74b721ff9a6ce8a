#include "menu/Score_Menu.h"

#include "game/GameGlobals.h"
#include "shell/Input.h"
#include "shell/ScoreFile.h"
#include "shell/SoundEffect.h"

int InsertTopFiveScore(int character, int stage, int difficulty, int score) {
    for (int rank = 0; rank < 5; ++rank) {
        if (StoredScore(character, stage, difficulty, rank) >= score) continue;
        for (int r = 4; r > rank; --r) {
            StoredScore(character, stage, difficulty, r) = StoredScore(character, stage, difficulty, r - 1);
        }
        StoredScore(character, stage, difficulty, rank) = score;
        return rank;
    }
    return -1;
}

Score_Menu::Score_Menu() : digits{}, frameCount(0), newRank(-1) {
    newRank = static_cast<short>(InsertTopFiveScore(SelectedCharacter, SelectedStage, Nanido, Score));
    // Saved at once: quitting or closing the window on this screen must not
    // lose the entry.
    if (newRank >= 0) SaveScoreFile(*CurrentScoreData);
    for (int rank = 0; rank < 5; ++rank) {
        const int score = StoredScore(SelectedCharacter, SelectedStage, Nanido, rank);
        for (int k = 0; k < ScoreDigitCount; ++k) digits[rank][k] = ScoreDigit(score, k);
    }
}

void Score_Menu::Draw() {
    DrawScoreTable(SelectedCharacter, Nanido, SelectedStage, digits);
    if (newRank >= 0 && frameCount % 60 < 30) DrawTextImage(38, 138, 200.0f + 37 * newRank, 1.0);  // score_new
    if (++frameCount > 100000) frameCount = 0;
}

MenuCommand Score_Menu::Input() {
    if (frameCount >= 30 && MenuKeyPressed(KeySlotDecide)) {
        RequestSound(SeCursor);
        SaveScoreFile(*CurrentScoreData);
        return 'E';
    }
    return ' ';
}
