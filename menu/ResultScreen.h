#pragma once

#include "menu/Menu.h"
#include "shell/Scene.h"

// A stage-clear or score screen as a scene of the frame loop: each frame it
// draws, then reads the input, so the frame that answers a letter is shown.
class ResultScreen : public Scene {
public:
    explicit ResultScreen(Menu* screen) : screen(screen) {}
    ~ResultScreen() override { delete screen; }
    ResultScreen(const ResultScreen&) = delete;
    ResultScreen& operator=(const ResultScreen&) = delete;

    MenuCommand Step() override;

    Menu* screen;
};

Scene* MakeGameClearScreen();
Scene* MakeScoreScreen();
