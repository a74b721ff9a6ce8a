#pragma once

#include "menu/Menu.h"

// The choice of the stage among those the character may select, then back.
class StageSelect_Menu : public Menu {
public:
    StageSelect_Menu();
    void Draw() override;
    MenuCommand Input() override;

    int rowCount;  // stage rows, without the back row
};
