/*
 * Draws a caption over the menu background and answers ' ', which SwitchScene ignores, until
 * decide is pressed.
 */
#include "app/StandInScene.h"

#include "platform/DxLib.h"
#include "shell/Input.h"
#include "shell/Resources.h"
#include "shell/SoundEffect.h"

// Keeps the caption's pointer, not its text, so the string must outlive the scene.
StandInScene::StandInScene(const char* caption, MenuCommand onDecide) : caption(caption), onDecide(onDecide) {}

MenuCommand StandInScene::Step() {
    DrawGraph(0, 0, MenuBackImage, TRUE);
    DrawFormatStringToHandle(40, 40, ColorWhite, FontHandle[0], "%s", caption);
    if (CheckStatePad(KeyConfigTable[KeySlotDecide]) == 1) {
        SoundEffectRequest[SeSelect] = 1;
        return onDecide;
    }
    return ' ';
}

Scene* MakeStandInPlay() { return new StandInScene("Play", 'T'); }
