#pragma once

#include "menu/Menu.h"

// Assigns pad buttons to jump, bomb, skip, slow and pause in the working copy
// KeyConfigEdit; the last row makes the copy live and saves it.
class KeyConfig_Menu : public Menu {
public:
    KeyConfig_Menu();
    void Draw() override;
    MenuCommand Input() override;
};
