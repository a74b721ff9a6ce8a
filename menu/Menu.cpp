#include "menu/Menu.h"

#include "platform/DxLib.h"
#include "shell/Input.h"
#include "shell/Resources.h"
#include "shell/SoundEffect.h"

namespace {

constexpr int FadedRowAlpha = 100;
constexpr double RowScale = 1.2;

}  // namespace

int MenuKeyCount(int slot) { return CheckStatePad(KeyConfigTable[slot]); }

bool MenuKeyPressed(int slot) { return MenuKeyCount(slot) == 1; }

bool MenuKeyStep(int slot) {
    const int count = MenuKeyCount(slot);
    return count == 1 || (count > 30 && count % 10 == 0);
}

void RequestSound(int effect) { SoundEffectRequest[effect] = 1; }

void DrawTextImage(int index, float x, float y, double scale) {
    if (index < 0 || index >= static_cast<int>(sizeof TextImage / sizeof TextImage[0])) return;
    DrawRotaGraphF(x, y, scale, 0.0, TextImage[index], TRUE);
}

void DrawDigit(int digit, float x, float y, double scale) {
    if (digit < 0 || digit > 9) return;
    DrawRotaGraphF(x, y, scale, 0.0, DigitImage[digit], TRUE);
}

void DrawMenuHeading(int index) { DrawTextImage(index, 200, 200, RowScale); }

void Menu::MoveCursor(int rowCount) {
    if (MenuKeyStep(KeySlotDown)) {
        if (++cursor >= rowCount) cursor = 0;
        RequestSound(SeCursor);
    }
    if (MenuKeyStep(KeySlotUp)) {
        if (--cursor < 0) cursor = rowCount - 1;
        RequestSound(SeCursor);
    }
}

void Menu::DrawRows(const int* textIndexes, int rowCount, float x0, float y0) const {
    for (int i = 0; i < rowCount; ++i) {
        if (i != cursor) SetDrawBlendMode(DX_BLENDMODE_ALPHA, FadedRowAlpha);
        DrawTextImage(textIndexes[i], x0 + 10 * i, y0 + 35 * i, RowScale);
        if (i != cursor) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
}
