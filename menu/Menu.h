#pragma once

// The base of every title-side menu and result screen, with the rules they
// share: keys read through the key configuration, the held-key step, the
// wrapping cursor, the three menu sounds and the staggered rows of words.

using MenuCommand = char;

class Menu {
public:
    virtual void Draw() = 0;
    // The command letter of this frame, ' ' for none.
    virtual MenuCommand Input() = 0;
    virtual ~Menu() = default;

    int cursor = 0;

protected:
    // Down, then up, each on a step, wrapping over rowCount rows, with the
    // cursor sound.
    void MoveCursor(int rowCount);
    // Row i at (x0 + 10i, y0 + 35i); the cursor row plain, the rest faded.
    void DrawRows(const int* textIndexes, int rowCount, float x0, float y0) const;
};

// Hold count of a function slot (KeySlotDown, ...) through KeyConfigTable;
// a damaged slot reads -1, which is neither a press nor a step.
int MenuKeyCount(int slot);
bool MenuKeyPressed(int slot);
// Pressed now, or held past 30 frames on every tenth.
bool MenuKeyStep(int slot);

void RequestSound(int effect);

// Centred, unrotated, transparent word image of TextImage; an index past the
// table draws nothing.
void DrawTextImage(int index, float x, float y, double scale);
// One digit image; anything but 0 to 9 draws nothing.
void DrawDigit(int digit, float x, float y, double scale);
// A menu's heading, plain at (200, 200).
void DrawMenuHeading(int index);
