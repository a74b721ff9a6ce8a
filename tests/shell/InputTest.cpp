#include <gtest/gtest.h>

#include <cstring>

#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Input.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::UseHeadlessBackend();
        std::memset(KeyHoldCount, 0, sizeof KeyHoldCount);
        std::memset(PadHoldCount, 0, sizeof PadHoldCount);
        std::memcpy(KeyConfigTable, DefaultKeyConfig, sizeof KeyConfigTable);
    }

    void Frame() {
        UpdateKeyHoldCount();
        UpdatePadHoldCount();
    }
};

TEST_F(InputTest, KeyCountsFramesHeldAndResetsOnRelease) {
    std::vector<int> seen;
    for (bool down : {true, true, true, false, true}) {
        headless::SetKey(KEY_INPUT_ESCAPE, down);
        Frame();
        seen.push_back(KeyHoldCount[KEY_INPUT_ESCAPE]);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST_F(InputTest, PadBitsCountAndKeysMergeThroughTheConfiguration) {
    // Pad decide (button 2, input 5) held for 10 frames, then Z joins: no new press.
    headless::SetPad(1 << 5);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(CheckStatePad(KeyConfigTable[KeySlotDecide]), 10);
    headless::SetKey(KEY_INPUT_Z, true);
    Frame();
    EXPECT_EQ(CheckStatePad(5), 11);

    // The pad lets go while Z stays down: the count goes on from the merged value.
    headless::SetPad(0);
    Frame();
    EXPECT_EQ(CheckStatePad(5), 2);  // Z has been down for two frames
    headless::SetKey(KEY_INPUT_Z, false);
    Frame();
    EXPECT_EQ(CheckStatePad(5), 0);

    // Each fixed key drives the input of its slot.
    const int keys[9] = {KEY_INPUT_LEFT, KEY_INPUT_UP, KEY_INPUT_RIGHT, KEY_INPUT_DOWN, KEY_INPUT_Z,
                         KEY_INPUT_X,    KEY_INPUT_LSHIFT, KEY_INPUT_SPACE, KEY_INPUT_S};
    for (int s = 0; s < 9; ++s) {
        headless::ReleaseAllKeys();
        Frame();
        headless::SetKey(keys[s], true);
        Frame();
        for (int input = 0; input < 16; ++input)
            EXPECT_EQ(PadHoldCount[input], input == DefaultKeyConfig[s] ? 1 : 0) << "slot " << s << " input " << input;
    }
}

TEST_F(InputTest, RemappedSlotsMoveTheirKeys) {
    KeyConfigTable[KeySlotDecide] = 4;
    KeyConfigTable[KeySlotCancel] = 5;
    headless::SetKey(KEY_INPUT_Z, true);
    Frame();
    headless::SetKey(KEY_INPUT_X, true);
    Frame();
    EXPECT_EQ(PadHoldCount[4], 2);
    EXPECT_EQ(PadHoldCount[5], 1);

    // Two slots on one input: the longer run counts.
    KeyConfigTable[KeySlotSkip] = 4;
    headless::SetKey(KEY_INPUT_S, true);
    Frame();
    EXPECT_EQ(PadHoldCount[4], 3);
}

TEST_F(InputTest, SlotOutsideThePadIsSkippedAndReported) {
    KeyConfigTable[KeySlotDecide] = 300;
    KeyConfigTable[KeySlotCancel] = -7;
    headless::SetKey(KEY_INPUT_Z, true);
    headless::SetKey(KEY_INPUT_X, true);
    Frame();
    for (int input = 0; input < 16; ++input) EXPECT_EQ(PadHoldCount[input], 0);

    // "CheckStatePadに渡した値が不正です"
    const std::string message = "CheckStatePad\x82\xC9\x93n\x82\xB5\x82\xBD\x92l\x82\xAA\x95s\x90\xB3\x82\xC5\x82\xB7";
    for (int index : {16, -1, 300}) {
        headless::ClearRecords();
        EXPECT_EQ(CheckStatePad(index), -1);
        ASSERT_EQ(headless::LogLines().size(), 1u) << index;
        EXPECT_EQ(headless::LogLines()[0].substr(0, message.size()), message);
    }
    EXPECT_EQ(CheckStatePad(15), 0);
}

}  // namespace
