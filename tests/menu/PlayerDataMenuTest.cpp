#include "MenuFixture.h"
#include "menu/PlayerData_Menu.h"
#include "menu/ScoreTable.h"

namespace {

using PlayerDataMenu = MenuTest;

TEST(ScoreDigits, EightDigitsMostSignificantFirst) {
    struct Case {
        int score;
        int digits[8];
    };
    const Case cases[] = {
        {1234, {0, 0, 0, 0, 1, 2, 3, 4}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {-5, {0, 0, 0, 0, 0, 0, 0, 0}},
        {99999999, {9, 9, 9, 9, 9, 9, 9, 9}},
        {10000000, {1, 0, 0, 0, 0, 0, 0, 0}},
        {123456789, {12, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases)
        for (int k = 0; k < 8; ++k) EXPECT_EQ(ScoreDigit(c.score, k), c.digits[k]) << c.score << " " << k;
}

TEST_F(PlayerDataMenu, DrawsTheTableOfTheShownTopFive) {
    StoredScore(2, 1, 3, 0) = 1234;
    StoredScore(2, 1, 3, 4) = 0;
    PlayerData_Menu menu(3, 2, 1);
    menu.Draw();
    const auto& draws = headless::Draws();
    // Background, bar, title, character, difficulty, stage, 5 x (rank word + 8 digits).
    ASSERT_EQ(draws.size(), 6u + 5u * 9u);
    EXPECT_EQ(draws[0].handle, MenuBackImage);
    EXPECT_EQ(draws[1].handle, TextImage[28]);
    EXPECT_FLOAT_EQ(draws[1].x, 300);
    EXPECT_FLOAT_EQ(draws[1].y, 240);
    EXPECT_DOUBLE_EQ(draws[1].scale, 0.9);
    EXPECT_EQ(draws[2].handle, TextImage[39]);
    EXPECT_EQ(draws[3].handle, TextImage[6]);  // the third character's name
    EXPECT_FLOAT_EQ(draws[3].x, 230);
    EXPECT_EQ(draws[4].handle, TextImage[12]);  // lunatic
    EXPECT_FLOAT_EQ(draws[4].x, 450);
    EXPECT_EQ(draws[5].handle, TextImage[31]);  // stage_2
    EXPECT_FLOAT_EQ(draws[5].y, 170);
    const int rank0[] = {0, 0, 0, 0, 1, 2, 3, 4};
    EXPECT_EQ(draws[6].handle, TextImage[33]);
    EXPECT_FLOAT_EQ(draws[6].x, 250);
    EXPECT_FLOAT_EQ(draws[6].y, 200);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(draws[7 + k].handle, DigitImage[rank0[k]]);
        EXPECT_FLOAT_EQ(draws[7 + k].x, 350 + 15.0f * k);
        EXPECT_FLOAT_EQ(draws[7 + k].y, 200);
    }
    const size_t rank4 = 6 + 4 * 9;
    EXPECT_EQ(draws[rank4].handle, TextImage[37]);
    EXPECT_FLOAT_EQ(draws[rank4].y, 200 + 37 * 4);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(draws[rank4 + 1 + k].handle, DigitImage[0]);
}

TEST_F(PlayerDataMenu, ScoresPastEightDigitsDrawNoDigitOutsideTheTable) {
    StoredScore(0, 0, 0, 0) = 123456789;
    PlayerData_Menu menu(0, 0, 0);
    menu.Draw();
    // The leading 12 has no image and is left out; the rest are drawn.
    int rank0Digits = 0;
    for (const auto& d : headless::Draws())
        if (d.y == 200 && d.x >= 350) ++rank0Digits;
    EXPECT_EQ(rank0Digits, 7);
    EXPECT_EQ(DrawsOf(DigitImage[3]).size(), 1u);
}

TEST_F(PlayerDataMenu, KeysBrowseDifficultyCharacterAndStage) {
    struct Step {
        std::initializer_list<int> keys;
        int nanido, character, stage;
        bool cursorSound;
    };
    PlayerData_Menu menu(0, 0, 0);
    const Step steps[] = {
        {{KEY_INPUT_DOWN}, 1, 0, 0, true},
        {{KEY_INPUT_UP}, 0, 0, 0, true},
        {{KEY_INPUT_UP}, 3, 0, 0, true},
        {{KEY_INPUT_DOWN}, 0, 0, 0, true},
        {{KEY_INPUT_LEFT}, 0, 1, 0, true},
        {{KEY_INPUT_RIGHT}, 0, 0, 0, true},
        {{KEY_INPUT_RIGHT}, 0, 3, 0, true},
        {{KEY_INPUT_LEFT}, 0, 0, 0, true},
        {{KEY_INPUT_Z}, 0, 0, 1, false},
        {{KEY_INPUT_Z}, 0, 0, 0, false},
        // Only the first key that applies acts.
        {{KEY_INPUT_LEFT, KEY_INPUT_RIGHT}, 0, 1, 0, true},
        {{KEY_INPUT_DOWN, KEY_INPUT_LEFT, KEY_INPUT_Z}, 1, 1, 0, true},
    };
    for (const auto& s : steps) {
        Frame(s.keys);
        EXPECT_EQ(menu.Input(), ' ');
        EXPECT_EQ(menu.shownNanido, s.nanido);
        EXPECT_EQ(menu.shownCharacter, s.character);
        EXPECT_EQ(menu.shownStage, s.stage);
        EXPECT_EQ(Requested(SeCursor), s.cursorSound);
        Frame();
    }
    Frame({KEY_INPUT_X});
    EXPECT_EQ(menu.Input(), 'T');
    EXPECT_TRUE(Requested(SeCancel));
}

TEST_F(PlayerDataMenu, DigitsFollowTheShownTopFive) {
    StoredScore(1, 0, 0, 2) = 5678;
    PlayerData_Menu menu(0, 0, 0);
    EXPECT_EQ(menu.digits[2][7], 0);  // character 0 has the default 1000
    Frame({KEY_INPUT_LEFT});
    menu.Input();
    const short expected[8] = {0, 0, 0, 0, 5, 6, 7, 8};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(menu.digits[2][k], expected[k]);
}

}  // namespace
