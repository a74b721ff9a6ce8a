#pragma once

#include "menu/Menu.h"
#include "shell/Scene.h"

// The title side of the program: the title background with its falling
// sprites and music, and the menu shown on it. Menu letters replace the
// menu; 'E', 'G' and 'I' go to the frame loop.
class MenuHolder : public Scene {
public:
    MenuHolder();
    ~MenuHolder() override;
    MenuHolder(const MenuHolder&) = delete;
    MenuHolder& operator=(const MenuHolder&) = delete;

    MenuCommand Run();
    MenuCommand Step() override { return Run(); }
    void DrawBackground();

    Menu* menu;
    int frameCount;
    int music;
};

Scene* MakeMenuHolder();
