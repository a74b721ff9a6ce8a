#pragma once

#include "menu/Menu.h"

// The choice of the difficulty.
class Nanido_Menu : public Menu {
public:
    void Draw() override;
    MenuCommand Input() override;
};
