#include "menu/Character_Menu.h"

#include "game/GameGlobals.h"
#include "shell/Input.h"
#include "shell/SoundEffect.h"

namespace {

constexpr int Rows[] = {4, 5, 6, 29, 7};  // the four characters, back
constexpr int RowCount = 5;
constexpr int BackRow = 4;
constexpr int ShotCharacter = 3;

}  // namespace

void Character_Menu::Draw() {
    DrawMenuHeading(3);
    DrawRows(Rows, RowCount, 390, 295);
}

MenuCommand Character_Menu::Input() {
    MoveCursor(RowCount);
    if (MenuKeyPressed(KeySlotDecide)) {
        if (cursor == BackRow) {
            RequestSound(SeCancel);
            return 'T';
        }
        SelectedCharacter = cursor;
        if (cursor == ShotCharacter) PlayerType = 1;
        RequestSound(SeSelect);
        return 'N';
    }
    if (MenuKeyPressed(KeySlotCancel)) {
        RequestSound(SeCancel);
        return 'T';
    }
    return ' ';
}
