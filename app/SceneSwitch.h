#pragma once

#include "shell/Scene.h"

enum SceneState : int { SceneMenus = 0, ScenePlay = 1, SceneResult = 2 };

// One maker per transition of the scene switch. Each gives a new scene
// that the loop owns.
struct SceneMakers {
    Scene* (*menus)();       // the menu holder with the title menu
    Scene* (*storyGame)();   // 'G' from the menus
    Scene* (*shotGame)();    // 'I' from the menus; SelectedCharacter is already 3
    Scene* (*stageClear)();  // 'C' from play
    Scene* (*score)();       // 'E' from play, 'C' from the stage clear
};
extern SceneMakers SceneMaker;

extern int SceneStateNow;
extern Scene* CurrentScene;

// Applies the scene switch for the current state and letter: the old scene
// is deleted before the new one is made. 'E' from the menus sets QuitRequested.
void SwitchScene(MenuCommand letter);
