#include "menu/StageSelect_Menu.h"

#include "game/GameGlobals.h"
#include "shell/Input.h"
#include "shell/ScoreFile.h"
#include "shell/SoundEffect.h"

namespace {

// Only the first two stages have tables and images; flags of the others
// (a hand-edited save) would start plays of stages that do not exist.
constexpr int PlayableStages = 2;
constexpr int StageWords[] = {30, 31};  // stage_1, stage_2
constexpr int BackWord = 7;
constexpr int ShotCharacter = 3;

}  // namespace

StageSelect_Menu::StageSelect_Menu() : rowCount(0) {
    for (int stage = 0; stage < PlayableStages; ++stage) {
        if (CurrentScoreData->stageFlag[SelectedCharacter][stage]) ++rowCount;
    }
}

void StageSelect_Menu::Draw() {
    int rows[PlayableStages + 1];
    for (int i = 0; i < rowCount; ++i) rows[i] = StageWords[i];
    rows[rowCount] = BackWord;
    DrawRows(rows, rowCount + 1, 400, 330);
}

MenuCommand StageSelect_Menu::Input() {
    MoveCursor(rowCount + 1);
    if (MenuKeyPressed(KeySlotDecide)) {
        if (cursor == rowCount) {
            RequestSound(SeCancel);
            return 'A';
        }
        SelectedStage = cursor;
        RequestSound(SeSelect);
        return SelectedCharacter == ShotCharacter ? 'I' : 'G';
    }
    if (MenuKeyPressed(KeySlotCancel)) {
        RequestSound(SeCancel);
        return 'A';
    }
    return ' ';
}
