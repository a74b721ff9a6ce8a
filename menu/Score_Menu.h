#pragma once

#include "menu/Menu.h"
#include "menu/ScoreTable.h"

// The score screen: enters the play's Score into the top five of the
// character, stage and difficulty played, and shows it.
class Score_Menu : public Menu {
public:
    Score_Menu();
    void Draw() override;
    MenuCommand Input() override;

    int digits[5][ScoreDigitCount];
    int frameCount;
    short newRank;  // the rank the play took, -1 for none
};

// Puts score into the top five of (character, stage, difficulty) in
// CurrentScoreData above the first lower score; the rank taken, or -1.
int InsertTopFiveScore(int character, int stage, int difficulty, int score);
