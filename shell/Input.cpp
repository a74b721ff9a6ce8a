#include "shell/Input.h"

#include <algorithm>

#include "platform/DxLib.h"

int KeyHoldCount[256];
int PadHoldCount[PadInputCount];
int KeyConfigTable[KeySlotCount] = {1, 3, 2, 0, 5, 4, 11, 12, 7};
int KeyConfigEdit[KeySlotCount] = {1, 3, 2, 0, 5, 4, 11, 12, 7};

const int DefaultKeyConfig[KeySlotCount] = {1, 3, 2, 0, 5, 4, 11, 12, 7};
const int SlotKeyCode[KeySlotCount] = {
    KEY_INPUT_LEFT, KEY_INPUT_UP, KEY_INPUT_RIGHT, KEY_INPUT_DOWN, KEY_INPUT_Z,
    KEY_INPUT_X,    KEY_INPUT_LSHIFT, KEY_INPUT_SPACE, KEY_INPUT_S,
};

void UpdateKeyHoldCount() {
    char state[256] = {};
    GetHitKeyStateAll(state);
    for (int k = 0; k < 256; ++k) {
        KeyHoldCount[k] = state[k] == 1 ? KeyHoldCount[k] + 1 : 0;
    }
}

void UpdatePadHoldCount() {
    const unsigned bits = static_cast<unsigned>(GetJoypadInputState(DX_INPUT_PAD1));
    for (int b = 0; b < PadInputCount; ++b) {
        PadHoldCount[b] = (bits >> b) & 1u ? PadHoldCount[b] + 1 : 0;
    }
    for (int s = 0; s < KeySlotCount; ++s) {
        const unsigned input = static_cast<unsigned>(KeyConfigTable[s]);
        // Only a damaged save holds such a slot; CheckStatePad reports it.
        if (input >= PadInputCount) continue;
        PadHoldCount[input] = std::max(PadHoldCount[input], KeyHoldCount[SlotKeyCode[s]]);
    }
}

int CheckStatePad(int index) {
    if (static_cast<unsigned>(index) < PadInputCount) return PadHoldCount[index];
    // "CheckStatePadに渡した値が不正です"
    printfDx("CheckStatePad\x82\xC9\x93n\x82\xB5\x82\xBD\x92l\x82\xAA\x95s\x90\xB3\x82\xC5\x82\xB7\n");
    return -1;
}
