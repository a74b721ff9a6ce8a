#include "menu/PauseMenu.h"

#include "menu/Menu.h"
#include "platform/DxLib.h"
#include "shell/Input.h"
#include "shell/Resources.h"

namespace {

constexpr int ItemWords[2] = {26, 27};  // goto_game, goto_title
constexpr int TitleWord = 25;           // stop
constexpr int SlideStart = 300;
constexpr int SlideStep = 10;

}  // namespace

bool PauseMenu::CheckOpen() {
    if (justClosed) {
        justClosed = 0;
        return false;
    }
    if (open) return false;
    // Held, not only pressed. A damaged slot reads -1, which must not count as
    // held or play would pause on every other frame.
    if (MenuKeyCount(KeySlotPause) <= 0) return false;
    open = 1;
    slide = SlideStart;
    screenGraph = MakeGraph(640, 480, FALSE);
    GetDrawScreenGraph(0, 0, 640, 480, screenGraph, TRUE);
    return true;
}

bool PauseMenu::Run() {
    DrawGraph(0, 0, screenGraph, FALSE);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
    DrawBox(0, 0, 640, 480, ColorBlack, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    if (slide == 0) {
        if (MenuKeyPressed(KeySlotUp)) cursor = cursor > 0 ? cursor - 1 : 1;
        if (MenuKeyPressed(KeySlotDown)) cursor = cursor < 1 ? cursor + 1 : 0;
        if (MenuKeyPressed(KeySlotDecide)) {
            open = 0;
            if (cursor == 1) quitToTitle = 1;
            justClosed = 1;
            DeleteGraph(screenGraph);
            return true;
        }
    } else {
        slide -= SlideStep;
    }
    DrawTextImage(TitleWord, 300.0f, 160.0f - slide, 1.2);
    for (int i = 0; i < 2; ++i) {
        if (i != cursor) SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
        DrawTextImage(ItemWords[i], 320.0f, 230.0f + 35 * i - slide, 1.2);
        if (i != cursor) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    return false;
}
