#include "menu/Config_Menu.h"

#include "shell/Input.h"
#include "shell/SoundEffect.h"

namespace {

constexpr int Rows[] = {13, 7};  // keycon, back
constexpr int RowCount = 2;

}  // namespace

void Config_Menu::Draw() {
    DrawMenuHeading(1);
    DrawRows(Rows, RowCount, 400, 330);
}

MenuCommand Config_Menu::Input() {
    MoveCursor(RowCount);
    if (MenuKeyPressed(KeySlotDecide)) {
        if (cursor == 0) return 'K';  // the key configuration opens silently
        RequestSound(SeCancel);
        return 'T';
    }
    if (MenuKeyPressed(KeySlotCancel)) {
        RequestSound(SeCancel);
        return 'T';
    }
    return ' ';
}
