/*
 * Turns the letter from a scene's Step into the next scene; RunFrame calls it after Step returns,
 * so the old scene can be deleted here, and a letter without a case in the current state changes
 * nothing.
 */
#include "app/SceneSwitch.h"

#include "app/WinMain.h"
#include "game/GameGlobals.h"
#include "game/scene/PlayScene.h"
#include "menu/MenuHolder.h"
#include "menu/ResultScreen.h"

SceneMakers SceneMaker = {
    MakeMenuHolder, MakeStoryGame, MakeShotGame, MakeGameClearScreen, MakeScoreScreen,
};

int SceneStateNow = SceneMenus;
Scene* CurrentScene;

namespace {

void Replace(Scene* (*make)(), int nextState) {
    delete CurrentScene;
    CurrentScene = nullptr;
    CurrentScene = make();
    SceneStateNow = nextState;
}

}  // namespace

void SwitchScene(MenuCommand letter) {
    switch (SceneStateNow) {
    case SceneMenus:
        if (letter == 'E') QuitRequested = 1;
        if (letter == 'G') Replace(SceneMaker.storyGame, ScenePlay);
        if (letter == 'I') {
            // Deleted ahead of Replace so that the old scene is gone before SelectedCharacter
            // changes; Replace then deletes null, which does nothing.
            delete CurrentScene;
            CurrentScene = nullptr;
            SelectedCharacter = 3;  // the shot game's stage and player read it as they are built
            Replace(SceneMaker.shotGame, ScenePlay);
        }
        break;
    case ScenePlay:
        if (letter == 'C') Replace(SceneMaker.stageClear, SceneResult);
        if (letter == 'E') Replace(SceneMaker.score, SceneResult);
        if (letter == 'T') Replace(SceneMaker.menus, SceneMenus);
        break;
    // Stage clear and score share this state, so 'C' changes the scene but not SceneStateNow.
    case SceneResult:
        if (letter == 'C') Replace(SceneMaker.score, SceneResult);
        if (letter == 'E') Replace(SceneMaker.menus, SceneMenus);
        break;
    }
}
