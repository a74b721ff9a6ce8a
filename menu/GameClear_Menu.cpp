#include "menu/GameClear_Menu.h"

#include "game/GameGlobals.h"
#include "platform/DxLib.h"
#include "shell/Input.h"
#include "shell/Resources.h"
#include "shell/ScoreFile.h"
#include "shell/SoundEffect.h"

void GameClear_Menu::Draw() {
    DrawGraph(0, 0, MenuBackImage, TRUE);
    DrawTextImage(24, 270, 320, 1.2);  // to_be_continue
}

MenuCommand GameClear_Menu::Input() {
    // Decide counts from the screen's 47th frame, so a held jump does not skip it.
    if (frameCount > 45 && MenuKeyPressed(KeySlotDecide)) {
        RequestSound(SeCursor);
        CurrentScoreData->stageFlag[SelectedCharacter][SelectedStage] = 1;
        SaveScoreFile(*CurrentScoreData);
        return 'C';
    }
    ++frameCount;
    return ' ';
}
