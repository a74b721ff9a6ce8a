#include "menu/KeyConfig_Menu.h"

#include "platform/DxLib.h"
#include "shell/Input.h"
#include "shell/ScoreFile.h"
#include "shell/SoundEffect.h"

namespace {

constexpr int RowCount = 7;
constexpr int Words[RowCount] = {14, 15, 16, 17, 18, 19, 2};  // jump bom skip slow pause default cancel
constexpr int ButtonRows = 5;
constexpr int RowSlot[ButtonRows] = {KeySlotDecide, KeySlotCancel, KeySlotSkip, KeySlotSlow, KeySlotPause};
constexpr int DefaultsRow = 5;
constexpr int ConfirmRow = 6;
constexpr int FirstButtonSlot = KeySlotDecide;
constexpr int LastButtonSlot = KeySlotSkip;
// Pad inputs this menu assigns: buttons 1 to 9.
constexpr int FirstAssignable = 4;
constexpr int LastAssignable = 12;

// Gives the row's slot the input; a slot that held it takes the row's old
// value, so the five functions stay on distinct buttons.
void Assign(int slot, int input) {
    const int old = KeyConfigEdit[slot];
    for (int s = FirstButtonSlot; s <= LastButtonSlot; ++s) {
        if (s != slot && KeyConfigEdit[s] == input) KeyConfigEdit[s] = old;
    }
    KeyConfigEdit[slot] = input;
}

}  // namespace

KeyConfig_Menu::KeyConfig_Menu() {
    for (int s = FirstButtonSlot; s <= LastButtonSlot; ++s) KeyConfigEdit[s] = KeyConfigTable[s];
}

void KeyConfig_Menu::Draw() {
    for (int i = 0; i < RowCount; ++i) {
        const float y = 270.0f + 30 * i;
        if (i != cursor) SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
        DrawTextImage(Words[i], 360.0f + 10 * i, y, 1.2);
        if (i < ButtonRows) {
            const int value = KeyConfigEdit[RowSlot[i]];
            // A damaged save may hold any value; only two digits have images.
            if (value >= 0 && value <= 99) {
                DrawDigit(value / 10, 500.0f + 10 * i, y, 1.2);
                DrawDigit(value % 10, 520.0f + 10 * i, y, 1.2);
            }
        }
        if (i != cursor) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
}

MenuCommand KeyConfig_Menu::Input() {
    const unsigned pad = static_cast<unsigned>(GetJoypadInputState(DX_INPUT_PAD1));
    if (cursor < ButtonRows) {
        for (int input = FirstAssignable; input <= LastAssignable; ++input) {
            if (pad >> input & 1u) {
                Assign(RowSlot[cursor], input);
                break;
            }
        }
    } else if (cursor == DefaultsRow) {
        if (MenuKeyPressed(KeySlotDecide)) {
            for (int s = FirstButtonSlot; s <= LastButtonSlot; ++s) KeyConfigEdit[s] = DefaultKeyConfig[s];
        }
    } else if (cursor == ConfirmRow && MenuKeyPressed(KeySlotDecide)) {
        for (int s = FirstButtonSlot; s <= LastButtonSlot; ++s) KeyConfigTable[s] = KeyConfigEdit[s];
        RequestSound(SeSelect);
        SaveScoreFile(*CurrentScoreData);
        return 'O';
    }
    MoveCursor(RowCount);
    return ' ';
}
