#include <gtest/gtest.h>

#include "platform/DxLib.h"
#include "platform/KeyCodes.h"

namespace {

// SDL scancodes are the USB HID keyboard usages.
TEST(KeyCodes, GameKeysMapToDirectInputCodes) {
    struct Case {
        int usage;
        int code;
    };
    const Case cases[] = {
        {41, KEY_INPUT_ESCAPE}, {40, KEY_INPUT_RETURN}, {230, KEY_INPUT_RALT},
        {225, KEY_INPUT_LSHIFT}, {44, KEY_INPUT_SPACE}, {29, KEY_INPUT_Z},
        {27, KEY_INPUT_X}, {22, KEY_INPUT_S}, {82, KEY_INPUT_UP},
        {80, KEY_INPUT_LEFT}, {79, KEY_INPUT_RIGHT}, {81, KEY_INPUT_DOWN},
        {88, 0x9C},   // keypad Enter is not Return
        {96, 0x48},   // keypad 8 is not the up arrow
        {226, 0x38},  // left Alt is not right Alt
        {229, 0x36},  // right Shift
        {4, 0x1E},    // A
        {58, 0x3B},   // F1
        {0, 0}, {-1, 0}, {100000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::DirectInputKeyCode(c.usage), c.code) << c.usage;
}

}  // namespace
