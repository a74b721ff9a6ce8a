// The frame loop's hold on a play scene: each step is one Run.
#pragma once

#include "shell/Scene.h"

class Body;

class PlayScene : public Scene {
public:
    explicit PlayScene(Body* body);  // owned
    ~PlayScene() override;
    MenuCommand Step() override;

    Body* body;
};

// 'G' from the menus: a story game for the selected stage, character and difficulty.
Scene* MakeStoryGame();
// 'I' from the menus: the shot game of the fourth character.
Scene* MakeShotGame();
