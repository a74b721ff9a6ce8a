#include "menu/Top_Menu.h"

#include "shell/Input.h"
#include "shell/SoundEffect.h"

namespace {

constexpr int Rows[] = {0, 1, 32, 2};  // story_mode, config, player_data, cancel
constexpr int RowCount = 4;
constexpr MenuCommand Choices[RowCount] = {'C', 'O', 'P', 'E'};

}  // namespace

void Top_Menu::Draw() { DrawRows(Rows, RowCount, 400, 330); }

MenuCommand Top_Menu::Input() {
    MoveCursor(RowCount);
    if (MenuKeyPressed(KeySlotDecide)) {
        RequestSound(SeSelect);
        return Choices[cursor];
    }
    return ' ';
}
