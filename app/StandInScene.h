#pragma once

#include "shell/Scene.h"

// A plain scene that keeps the loop going where a play scene is not in
// place yet (the shot game): it draws a caption and answers a letter on the
// decide key.
class StandInScene : public Scene {
public:
    StandInScene(const char* caption, MenuCommand onDecide);
    MenuCommand Step() override;

private:
    const char* caption;
    MenuCommand onDecide;
};

Scene* MakeStandInPlay();    // decide answers 'T'
