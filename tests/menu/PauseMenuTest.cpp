#include "MenuFixture.h"
#include "menu/PauseMenu.h"

namespace {

using PauseMenuTest = MenuTest;

// Opens the menu with the pause key and runs it through its slide.
void OpenAndSlideIn(PauseMenu& pause) {
    MenuTest::Frame({KEY_INPUT_SPACE});
    ASSERT_TRUE(pause.CheckOpen());
    for (int i = 0; i < 30; ++i) {
        MenuTest::Frame();
        ASSERT_FALSE(pause.Run());
    }
    ASSERT_EQ(pause.slide, 0);
}

TEST_F(PauseMenuTest, OpensOnTheHeldKeyAndCapturesTheFrame) {
    PauseMenu pause;
    Frame();
    EXPECT_FALSE(pause.CheckOpen());
    DrawGraph(0, 0, MenuBackImage, TRUE);  // the play frame drawn so far
    Frame({KEY_INPUT_SPACE});
    EXPECT_TRUE(pause.CheckOpen());
    EXPECT_EQ(pause.open, 1);
    EXPECT_EQ(pause.slide, 300);
    EXPECT_TRUE(headless::IsImageHandle(pause.screenGraph));
    Frame({KEY_INPUT_SPACE});
    EXPECT_FALSE(pause.CheckOpen());  // already open

    headless::ClearRecords();
    EXPECT_FALSE(pause.Run());
    const auto& draws = headless::Draws();
    ASSERT_GE(draws.size(), 5u);
    EXPECT_EQ(draws[0].handle, pause.screenGraph);
    EXPECT_EQ(draws[1].call, "DrawBox");
    EXPECT_EQ(draws[1].blendMode, DX_BLENDMODE_ALPHA);
    EXPECT_EQ(draws[1].blendParam, 100);
    EXPECT_EQ(draws[2].handle, TextImage[25]);
    EXPECT_FLOAT_EQ(draws[2].x, 300);
    EXPECT_FLOAT_EQ(draws[2].y, 160 - 290);
    EXPECT_EQ(draws[3].handle, TextImage[26]);
    EXPECT_EQ(draws[3].blendMode, DX_BLENDMODE_NOBLEND);
    EXPECT_FLOAT_EQ(draws[4].y, 265 - 290);
    EXPECT_EQ(draws[4].blendMode, DX_BLENDMODE_ALPHA);
}

TEST_F(PauseMenuTest, DecideDuringTheSlideDoesNothing) {
    PauseMenu pause;
    Frame({KEY_INPUT_SPACE});
    ASSERT_TRUE(pause.CheckOpen());
    for (int i = 1; i <= 30; ++i) {
        Frame(i % 2 ? std::initializer_list<int>{KEY_INPUT_Z} : std::initializer_list<int>{});
        EXPECT_FALSE(pause.Run()) << i;
    }
    Frame({KEY_INPUT_Z});
    EXPECT_TRUE(pause.Run());
    EXPECT_EQ(pause.open, 0);
    EXPECT_EQ(pause.quitToTitle, 0);
    EXPECT_TRUE(NoSound());
}

TEST_F(PauseMenuTest, CursorWrapsAndIsKeptForTheNextOpening) {
    PauseMenu pause;
    OpenAndSlideIn(pause);
    Frame({KEY_INPUT_UP});
    pause.Run();
    EXPECT_EQ(pause.cursor, 1);
    Frame();
    pause.Run();
    Frame({KEY_INPUT_DOWN});
    pause.Run();
    EXPECT_EQ(pause.cursor, 0);
    Frame();
    pause.Run();
    Frame({KEY_INPUT_DOWN});
    pause.Run();
    EXPECT_EQ(pause.cursor, 1);
    // Held keys do not repeat.
    for (int i = 0; i < 40; ++i) {
        Frame({KEY_INPUT_DOWN});
        pause.Run();
    }
    EXPECT_EQ(pause.cursor, 1);
    EXPECT_TRUE(NoSound());

    Frame({KEY_INPUT_Z});
    EXPECT_TRUE(pause.Run());
    EXPECT_EQ(pause.quitToTitle, 1);
    EXPECT_FALSE(headless::IsImageHandle(pause.screenGraph));

    pause.quitToTitle = 0;
    Frame();
    EXPECT_FALSE(pause.CheckOpen());  // clears justClosed
    OpenAndSlideIn(pause);
    EXPECT_EQ(pause.cursor, 1);
}

TEST_F(PauseMenuTest, HeldPauseKeyReopensAfterOneSkippedCheck) {
    PauseMenu pause;
    OpenAndSlideIn(pause);
    Frame({KEY_INPUT_SPACE, KEY_INPUT_Z});
    ASSERT_TRUE(pause.Run());
    Frame({KEY_INPUT_SPACE});
    EXPECT_FALSE(pause.CheckOpen());
    Frame({KEY_INPUT_SPACE});
    EXPECT_TRUE(pause.CheckOpen());
}

TEST_F(PauseMenuTest, DamagedPauseSlotNeverOpensTheMenu) {
    for (int slot : {99, -1, 16}) {
        KeyConfigTable[KeySlotPause] = slot;
        PauseMenu pause;
        for (int i = 0; i < 10; ++i) {
            Frame({KEY_INPUT_SPACE});
            EXPECT_FALSE(pause.CheckOpen()) << slot;
        }
    }
    EXPECT_FALSE(headless::LogLines().empty());
}

TEST_F(PauseMenuTest, PadButtonOpensThroughTheKeyConfiguration) {
    PauseMenu pause;
    Frame({}, 1 << 12);  // the default pause button
    EXPECT_TRUE(pause.CheckOpen());
}

}  // namespace
