#include "menu/ResultScreen.h"

#include "menu/GameClear_Menu.h"
#include "menu/Score_Menu.h"

MenuCommand ResultScreen::Step() {
    screen->Draw();
    return screen->Input();
}

Scene* MakeGameClearScreen() { return new ResultScreen(new GameClear_Menu); }
Scene* MakeScoreScreen() { return new ResultScreen(new Score_Menu); }
