#pragma once

#include "menu/Menu.h"
#include "menu/ScoreTable.h"

// The browser of the stored top fives: up and down change the difficulty,
// left and right the character, decide the stage.
class PlayerData_Menu : public Menu {
public:
    PlayerData_Menu(int difficulty, int character, int stage);
    void Draw() override;
    MenuCommand Input() override;
    void LoadDigits();

    int shownNanido;
    int shownCharacter;
    int shownStage;
    short digits[5][ScoreDigitCount];
};
