// The stage's pause menu.
#include "game/stage/Stage.h"
#include "menu/PauseMenu.h"

void Stage::MakePauseMenu() { pauseMenu = new PauseMenu(); }
void Stage::DestroyPauseMenu() {
    delete pauseMenu;
    pauseMenu = nullptr;
}
bool Stage::CheckPauseOpen() { return pauseMenu->CheckOpen(); }
bool Stage::RunPauseMenu() { return pauseMenu->Run(); }
bool Stage::PauseQuitChosen() const { return pauseMenu->quitToTitle != 0; }
