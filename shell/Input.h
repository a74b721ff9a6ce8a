#pragma once

// Keyboard and pad hold counters, read once per frame at the frame head. The
// game reads its nine functions as CheckStatePad(KeyConfigTable[slot]); only
// the shell reads KeyHoldCount (Esc, Return, right Alt).

// The nine function slots of KeyConfigTable.
enum KeySlot : int {
    KeySlotLeft = 0,
    KeySlotUp,
    KeySlotRight,
    KeySlotDown,
    KeySlotDecide,  // decide / jump
    KeySlotCancel,  // cancel / bomb
    KeySlotSlow,
    KeySlotPause,
    KeySlotSkip,
    KeySlotCount
};

constexpr int PadInputCount = 16;

// Frames each key (by DirectInput key code) has been down; 0 when up.
extern int KeyHoldCount[256];
// Frames each pad-1 input bit has been on, raised to the count of the
// keyboard key merged into it. Bits 0-3: down, left, right, up.
extern int PadHoldCount[PadInputCount];
// Per slot, the PadHoldCount index it is read from. Stored in Score.dat.
extern int KeyConfigTable[KeySlotCount];
// The key-configuration menu's working copy of KeyConfigTable.
extern int KeyConfigEdit[KeySlotCount];

// Pad input of each slot when nothing is configured.
extern const int DefaultKeyConfig[KeySlotCount];
// The fixed keyboard key of each slot.
extern const int SlotKeyCode[KeySlotCount];

void UpdateKeyHoldCount();
// Always right after UpdateKeyHoldCount: the keyboard keys merge into it.
void UpdatePadHoldCount();
// The hold count of pad input 0 to 15; any other index logs a line and gives -1.
int CheckStatePad(int index);
