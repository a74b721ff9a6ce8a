#include "menu/Nanido_Menu.h"

#include "game/GameGlobals.h"
#include "shell/Input.h"
#include "shell/SoundEffect.h"

namespace {

constexpr int Rows[] = {9, 10, 11, 12, 7};  // easy, normal, hard, lunatic, back
constexpr int RowCount = 5;
constexpr int BackRow = 4;

}  // namespace

void Nanido_Menu::Draw() {
    DrawMenuHeading(8);
    DrawRows(Rows, RowCount, 400, 300);
}

MenuCommand Nanido_Menu::Input() {
    MoveCursor(RowCount);
    if (MenuKeyPressed(KeySlotDecide)) {
        if (cursor == BackRow) {
            RequestSound(SeCancel);
            return 'C';
        }
        Nanido = cursor;
        RequestSound(SeSelect);
        return 'S';
    }
    if (MenuKeyPressed(KeySlotCancel)) {
        RequestSound(SeCancel);
        return 'C';
    }
    return ' ';
}
