#pragma once

#include "menu/Menu.h"

// The stage-clear screen: records the cleared stage, then on to the scores.
class GameClear_Menu : public Menu {
public:
    void Draw() override;
    MenuCommand Input() override;

    int frameCount = 0;
};
