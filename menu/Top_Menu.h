#pragma once

#include "menu/Menu.h"

// The title menu: story mode, options, stored scores, quit.
class Top_Menu : public Menu {
public:
    void Draw() override;
    MenuCommand Input() override;
};
