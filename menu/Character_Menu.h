#pragma once

#include "menu/Menu.h"

// The choice of the character; the fourth plays the shot game.
class Character_Menu : public Menu {
public:
    void Draw() override;
    MenuCommand Input() override;
};
