#include <functional>
#include <memory>
#include <string>

#include "MenuFixture.h"
#include "menu/Character_Menu.h"
#include "menu/Config_Menu.h"
#include "menu/Nanido_Menu.h"
#include "menu/StageSelect_Menu.h"
#include "menu/Top_Menu.h"

namespace {

using MenuRules = MenuTest;

TEST_F(MenuRules, HeldDownStepsOnItsFirstFrameThenEveryTenthPastThirty) {
    Top_Menu menu;
    std::vector<int> movedAt;
    for (int frame = 1; frame <= 60; ++frame) {
        Frame({KEY_INPUT_DOWN});
        const int before = menu.cursor;
        EXPECT_EQ(menu.Input(), ' ');
        if (menu.cursor != before) {
            movedAt.push_back(frame);
            EXPECT_TRUE(Requested(SeCursor)) << frame;
        } else {
            EXPECT_TRUE(NoSound()) << frame;
        }
    }
    EXPECT_EQ(movedAt, (std::vector<int>{1, 40, 50, 60}));
    EXPECT_EQ(menu.cursor, 0);  // four steps over four rows
}

TEST_F(MenuRules, CursorWrapsBothWaysAndDownAndUpBothAct) {
    Top_Menu menu;
    Frame({KEY_INPUT_UP});
    menu.Input();
    EXPECT_EQ(menu.cursor, 3);
    Frame();
    Frame({KEY_INPUT_DOWN});
    menu.Input();
    EXPECT_EQ(menu.cursor, 0);
    Frame();
    Frame({KEY_INPUT_DOWN, KEY_INPUT_UP});
    menu.Input();
    EXPECT_EQ(menu.cursor, 0);
    EXPECT_TRUE(Requested(SeCursor));
}

TEST_F(MenuRules, DecideInTheFrameOfAMoveActsOnTheNewRow) {
    Top_Menu menu;
    Frame({KEY_INPUT_DOWN, KEY_INPUT_Z});
    EXPECT_EQ(menu.Input(), 'O');
    EXPECT_TRUE(Requested(SeSelect));
}

TEST_F(MenuRules, HeldDecideActsOnlyOnItsPress) {
    Top_Menu menu;
    Frame({KEY_INPUT_Z});
    EXPECT_EQ(menu.Input(), 'C');
    for (int i = 0; i < 40; ++i) {
        Frame({KEY_INPUT_Z});
        EXPECT_EQ(menu.Input(), ' ');
    }
}

TEST_F(MenuRules, PadButtonsWorkThroughTheKeyConfiguration) {
    Top_Menu menu;
    // Pad down is input 0, decide (jump) is button 2 = input 5.
    Frame({}, 1 << 0);
    menu.Input();
    EXPECT_EQ(menu.cursor, 1);
    Frame({}, 1 << 5);
    EXPECT_EQ(menu.Input(), 'O');
}

TEST_F(MenuRules, DamagedKeySlotNeverMovesOrDecides) {
    KeyConfigTable[KeySlotDown] = 99;
    KeyConfigTable[KeySlotDecide] = -4;
    Top_Menu menu;
    for (int i = 0; i < 50; ++i) {
        Frame({KEY_INPUT_DOWN, KEY_INPUT_Z});
        EXPECT_EQ(menu.Input(), ' ');
    }
    EXPECT_EQ(menu.cursor, 0);
    EXPECT_FALSE(headless::LogLines().empty());
}

// Each menu's rows: decide on a row gives its letter and sound and sets the
// play selection.
struct DecideCase {
    const char* name;
    std::function<Menu*()> make;
    int row;
    MenuCommand letter;
    int sound;  // -1: none
    std::function<bool()> effect;
};

TEST_F(MenuRules, DecideOnEachRow) {
    const auto none = [] { return true; };
    const DecideCase cases[] = {
        {"top story", [] { return new Top_Menu; }, 0, 'C', SeSelect, none},
        {"top config", [] { return new Top_Menu; }, 1, 'O', SeSelect, none},
        {"top scores", [] { return new Top_Menu; }, 2, 'P', SeSelect, none},
        {"top quit", [] { return new Top_Menu; }, 3, 'E', SeSelect, none},
        {"character 0", [] { return new Character_Menu; }, 0, 'N', SeSelect,
         [] { return SelectedCharacter == 0 && PlayerType == 0; }},
        {"character 2", [] { return new Character_Menu; }, 2, 'N', SeSelect,
         [] { return SelectedCharacter == 2 && PlayerType == 0; }},
        {"character 3", [] { return new Character_Menu; }, 3, 'N', SeSelect,
         [] { return SelectedCharacter == 3 && PlayerType == 1; }},
        {"character back", [] { return new Character_Menu; }, 4, 'T', SeCancel,
         [] { return SelectedCharacter == 0; }},
        {"easy", [] { return new Nanido_Menu; }, 0, 'S', SeSelect, [] { return Nanido == 0; }},
        {"lunatic", [] { return new Nanido_Menu; }, 3, 'S', SeSelect, [] { return Nanido == 3; }},
        {"difficulty back", [] { return new Nanido_Menu; }, 4, 'C', SeCancel, [] { return Nanido == 0; }},
        {"stage 2", [] { return new StageSelect_Menu; }, 1, 'G', SeSelect, [] { return SelectedStage == 1; }},
        {"stage back", [] { return new StageSelect_Menu; }, 2, 'A', SeCancel, [] { return SelectedStage == 0; }},
        {"keycon", [] { return new Config_Menu; }, 0, 'K', -1, none},
        {"config back", [] { return new Config_Menu; }, 1, 'T', SeCancel, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectedCharacter = Nanido = SelectedStage = PlayerType = 0;
        Frame();
        std::unique_ptr<Menu> menu(c.make());
        for (int i = 0; i < c.row; ++i) {
            Frame({KEY_INPUT_DOWN});
            EXPECT_EQ(menu->Input(), ' ');
            Frame();
        }
        Frame({KEY_INPUT_Z});
        EXPECT_EQ(menu->Input(), c.letter);
        if (c.sound < 0) {
            EXPECT_TRUE(NoSound());
        } else {
            EXPECT_TRUE(Requested(c.sound));
        }
        EXPECT_TRUE(c.effect());
    }
}

TEST_F(MenuRules, CancelKeyGoesBackWithTheCancelSound) {
    const std::pair<std::function<Menu*()>, MenuCommand> cases[] = {
        {[] { return new Character_Menu; }, 'T'},
        {[] { return new Nanido_Menu; }, 'C'},
        {[] { return new StageSelect_Menu; }, 'A'},
        {[] { return new Config_Menu; }, 'T'},
        {[] { return new Top_Menu; }, ' '},  // the title has no cancel
    };
    for (const auto& [make, letter] : cases) {
        Frame();
        std::unique_ptr<Menu> menu(make());
        Frame({KEY_INPUT_X});
        EXPECT_EQ(menu->Input(), letter);
        EXPECT_EQ(Requested(SeCancel), letter != ' ');
    }
}

TEST_F(MenuRules, ShotCharacterStartsTheShotGame) {
    SelectedCharacter = 3;
    StageSelect_Menu menu;
    Frame({KEY_INPUT_Z});
    EXPECT_EQ(menu.Input(), 'I');
    EXPECT_EQ(SelectedStage, 0);
}

TEST_F(MenuRules, StageRowsFollowTheStageFlags) {
    struct Case {
        std::vector<int> flags;  // stage flags of character 1, stages 0..6
        std::vector<int> words;  // TextImage indexes of the rows, back last
    };
    const Case cases[] = {
        {{1, 1, 0, 0, 0, 0, 0}, {30, 31, 7}},
        {{1, 0, 0, 0, 0, 0, 0}, {30, 7}},
        // Stages past the second have no tables: their flags add no row.
        {{1, 1, 1, 1, 1, 1, 1}, {30, 31, 7}},
    };
    SelectedCharacter = 1;
    for (const auto& c : cases) {
        for (int s = 0; s < 7; ++s) CurrentScoreData->stageFlag[1][s] = static_cast<uint8_t>(c.flags[s]);
        StageSelect_Menu menu;
        EXPECT_EQ(menu.rowCount + 1, static_cast<int>(c.words.size()));
        headless::ClearRecords();
        menu.Draw();
        const auto& draws = headless::Draws();
        ASSERT_EQ(draws.size(), c.words.size());
        for (size_t i = 0; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].handle, TextImage[c.words[i]]);
            EXPECT_FLOAT_EQ(draws[i].x, 400 + 10.0f * i);
            EXPECT_FLOAT_EQ(draws[i].y, 330 + 35.0f * i);
            EXPECT_DOUBLE_EQ(draws[i].scale, 1.2);
            // The cursor row plain, the others faded.
            EXPECT_EQ(draws[i].blendMode, i == 0 ? DX_BLENDMODE_NOBLEND : DX_BLENDMODE_ALPHA);
            if (i != 0) {
                EXPECT_EQ(draws[i].blendParam, 100);
            }
        }
        // Down from the back row wraps to the first stage row.
        for (size_t i = 0; i < c.words.size(); ++i) {
            Frame({KEY_INPUT_DOWN});
            menu.Input();
            Frame();
        }
        EXPECT_EQ(menu.cursor, 0);
    }
}

TEST_F(MenuRules, HeadingAndRowsOfTheCharacterMenu) {
    Character_Menu menu;
    Frame({KEY_INPUT_DOWN});
    menu.Input();
    menu.Draw();
    const auto& draws = headless::Draws();
    ASSERT_EQ(draws.size(), 6u);
    EXPECT_EQ(draws[0].handle, TextImage[3]);
    EXPECT_FLOAT_EQ(draws[0].x, 200);
    EXPECT_FLOAT_EQ(draws[0].y, 200);
    EXPECT_EQ(draws[0].blendMode, DX_BLENDMODE_NOBLEND);
    const int words[] = {4, 5, 6, 29, 7};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(draws[1 + i].handle, TextImage[words[i]]);
        EXPECT_FLOAT_EQ(draws[1 + i].x, 390 + 10.0f * i);
        EXPECT_FLOAT_EQ(draws[1 + i].y, 295 + 35.0f * i);
        EXPECT_EQ(draws[1 + i].blendMode, i == 1 ? DX_BLENDMODE_NOBLEND : DX_BLENDMODE_ALPHA);
    }
}

}  // namespace
