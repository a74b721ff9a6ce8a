#pragma once

#include "menu/Menu.h"

// The options: the key configuration, or back to the title.
class Config_Menu : public Menu {
public:
    void Draw() override;
    MenuCommand Input() override;
};
