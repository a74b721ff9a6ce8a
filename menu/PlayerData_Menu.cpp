#include "menu/PlayerData_Menu.h"

#include "shell/Input.h"
#include "shell/SoundEffect.h"

PlayerData_Menu::PlayerData_Menu(int difficulty, int character, int stage)
    : shownNanido(difficulty), shownCharacter(character), shownStage(stage), digits{} {
    LoadDigits();
}

void PlayerData_Menu::LoadDigits() {
    for (int rank = 0; rank < 5; ++rank) {
        const int score = StoredScore(shownCharacter, shownStage, shownNanido, rank);
        for (int k = 0; k < ScoreDigitCount; ++k) digits[rank][k] = static_cast<short>(ScoreDigit(score, k));
    }
}

void PlayerData_Menu::Draw() { DrawScoreTable(shownCharacter, shownNanido, shownStage, digits); }

MenuCommand PlayerData_Menu::Input() {
    // Only the first key that applies acts in a frame.
    if (MenuKeyStep(KeySlotDown)) {
        shownNanido = shownNanido == 3 ? 0 : shownNanido + 1;
        RequestSound(SeCursor);
    } else if (MenuKeyStep(KeySlotUp)) {
        shownNanido = shownNanido == 0 ? 3 : shownNanido - 1;
        RequestSound(SeCursor);
    } else if (MenuKeyStep(KeySlotLeft)) {
        shownCharacter = shownCharacter == 3 ? 0 : shownCharacter + 1;
        RequestSound(SeCursor);
    } else if (MenuKeyStep(KeySlotRight)) {
        shownCharacter = shownCharacter == 0 ? 3 : shownCharacter - 1;
        RequestSound(SeCursor);
    } else if (MenuKeyPressed(KeySlotDecide)) {
        shownStage = 1 - shownStage;
    } else {
        if (MenuKeyPressed(KeySlotCancel)) {
            RequestSound(SeCancel);
            return 'T';
        }
        return ' ';
    }
    LoadDigits();
    return ' ';
}
