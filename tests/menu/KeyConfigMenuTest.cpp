#include "MenuFixture.h"
#include "menu/KeyConfig_Menu.h"

namespace {

using KeyConfigMenu = MenuTest;

// Slots 4..8: jump, bomb, slow, pause, skip.
std::vector<int> EditSlots() { return {KeyConfigEdit + 4, KeyConfigEdit + 9}; }
std::vector<int> LiveSlots() { return {KeyConfigTable + 4, KeyConfigTable + 9}; }

void ToRow(KeyConfig_Menu& menu, int row) {
    while (menu.cursor != row) {
        MenuTest::Frame({KEY_INPUT_DOWN});
        menu.Input();
        MenuTest::Frame();
        menu.Input();
    }
}

TEST_F(KeyConfigMenu, PadButtonsAssignAndSwap) {
    struct Case {
        const char* name;
        int row;
        int padBits;
        std::vector<int> slots;  // jump, bomb, slow, pause, skip afterwards
    };
    const Case cases[] = {
        {"jump takes bomb's button", 0, 1 << 4, {4, 5, 11, 12, 7}},
        {"jump's own button", 0, 1 << 5, {5, 4, 11, 12, 7}},
        {"lowest of two held", 2, 1 << 6 | 1 << 9, {5, 4, 11, 12, 6}},
        {"slow takes skip's button", 3, 1 << 7, {5, 4, 7, 12, 11}},
        {"directions assign nothing", 1, 0xF, {5, 4, 11, 12, 7}},
        {"button 13 is past the menu", 4, 1 << 13, {5, 4, 11, 12, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::memcpy(KeyConfigTable, DefaultKeyConfig, sizeof KeyConfigTable);
        KeyConfig_Menu menu;
        ToRow(menu, c.row);
        // Held for several frames: the same result.
        for (int i = 0; i < 5; ++i) {
            Frame({}, c.padBits);
            menu.Input();
        }
        EXPECT_EQ(EditSlots(), c.slots);
        EXPECT_EQ(LiveSlots(), (std::vector<int>{5, 4, 11, 12, 7}));  // not live until confirmed
    }
}

TEST_F(KeyConfigMenu, KeyboardAssignsNothingButDecidesOnTheLastRows) {
    KeyConfig_Menu menu;
    for (int key : {KEY_INPUT_Z, KEY_INPUT_X, KEY_INPUT_S, KEY_INPUT_SPACE}) {
        Frame({key});
        menu.Input();
        Frame();
        menu.Input();
    }
    EXPECT_EQ(EditSlots(), (std::vector<int>{5, 4, 11, 12, 7}));

    Frame({}, 1 << 4);
    menu.Input();  // jump 4, bomb 5
    ToRow(menu, 5);
    Frame({KEY_INPUT_Z});
    EXPECT_EQ(menu.Input(), ' ');
    EXPECT_EQ(EditSlots(), (std::vector<int>{5, 4, 11, 12, 7}));
    EXPECT_TRUE(NoSound());
}

TEST_F(KeyConfigMenu, ConfirmRowMakesTheCopyLiveAndSavesIt) {
    KeyConfig_Menu menu;
    Frame({}, 1 << 8);  // jump on button 5
    menu.Input();
    ToRow(menu, 4);
    Frame({}, 1 << 10);  // pause on button 7
    menu.Input();
    ToRow(menu, 6);
    Frame({KEY_INPUT_Z});
    EXPECT_EQ(menu.Input(), 'O');
    EXPECT_TRUE(Requested(SeSelect));
    EXPECT_EQ(LiveSlots(), (std::vector<int>{8, 4, 11, 10, 7}));
    const auto bytes = ScoreFileBytes();
    ASSERT_EQ(bytes.size(), 2304u);
    const int expected[9] = {1, 3, 2, 0, 8, 4, 11, 10, 7};
    for (int s = 0; s < 9; ++s) EXPECT_EQ(Int32At(bytes, 4 * s), expected[s]) << s;
}

TEST_F(KeyConfigMenu, UnconfirmedEditsAreDroppedOnTheNextOpening) {
    {
        KeyConfig_Menu menu;
        Frame({}, 1 << 12);
        menu.Input();
        EXPECT_EQ(KeyConfigEdit[4], 12);
    }
    KeyConfig_Menu again;
    EXPECT_EQ(EditSlots(), (std::vector<int>{5, 4, 11, 12, 7}));
    EXPECT_FALSE(folder->Exists("Score.dat"));
}

TEST_F(KeyConfigMenu, CursorWrapsOverSevenRowsWithNoCancel) {
    KeyConfig_Menu menu;
    Frame({KEY_INPUT_UP});
    menu.Input();
    EXPECT_EQ(menu.cursor, 6);
    EXPECT_TRUE(Requested(SeCursor));
    Frame();
    Frame({KEY_INPUT_X});
    EXPECT_EQ(menu.Input(), ' ');
}

TEST_F(KeyConfigMenu, ValuesShowAsTwoDigitsAndDamagedOnesAsNone) {
    KeyConfigTable[4] = 11;
    KeyConfigTable[5] = 7;
    KeyConfigTable[8] = 150;  // skip, row 2: from a damaged save
    KeyConfigTable[6] = -1;   // slow, row 3
    KeyConfig_Menu menu;
    menu.Draw();
    std::vector<std::pair<int, float>> digits;  // digit, x
    for (const auto& d : headless::Draws()) {
        for (int v = 0; v < 10; ++v)
            if (d.handle == DigitImage[v]) digits.push_back({v, d.x});
    }
    const std::vector<std::pair<int, float>> expected = {
        {1, 500}, {1, 520},  // row 0: 11
        {0, 510}, {7, 530},  // row 1: 7
        {1, 540}, {2, 560},  // row 4: 12
    };
    EXPECT_EQ(digits, expected);
    const auto& first = headless::Draws().front();
    EXPECT_EQ(first.handle, TextImage[14]);
    EXPECT_FLOAT_EQ(first.x, 360);
    EXPECT_FLOAT_EQ(first.y, 270);
    EXPECT_EQ(DrawsOf(TextImage[2]).at(0).y, 270 + 30 * 6);
}

}  // namespace
