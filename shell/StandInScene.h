#pragma once

#include "shell/Scene.h"

// Plain scenes that keep the loop going while the real menus, play scenes
// and result screens are not in place: each draws a caption and answers a
// letter on the decide key.
class StandInScene : public Scene {
public:
    StandInScene(const char* caption, MenuCommand onDecide);
    MenuCommand Step() override;

private:
    const char* caption;
    MenuCommand onDecide;
};

Scene* MakeStandInMenus();   // decide answers 'G'
Scene* MakeStandInPlay();    // decide answers 'T'
Scene* MakeStandInResult();  // decide answers 'E'
