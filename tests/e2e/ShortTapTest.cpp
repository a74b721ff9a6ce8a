// Keys pressed and released again between two frames, as a fast finger, a
// remote desktop or an input tool does: the game still sees them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "GameUnderDisplay.h"
#include "Screenshot.h"

using namespace std::chrono_literals;

namespace {

class ShortTapTest : public GameUnderDisplayTest {};

TEST_F(ShortTapTest, EscDownAndUpAtOnceEndsTheGameAtTheTitle) {
    Start();
    const std::string box = WaitForWindow("スクリーン設定", 30s);
    ASSERT_FALSE(box.empty()) << "the opening question did not appear";
    Focus(box);
    Tap("Return");
    const std::string window = WaitForWindow("Kelvorra", 30s);
    ASSERT_FALSE(window.empty()) << "the game window did not appear";
    const Shot title = ShotWhenReady(folder / "title.png", window,
                                     [](const Shot& s) { return s.Gold(320, 110, 50, 15) > 0.03; });
    ASSERT_GT(title.Gold(320, 110, 50, 15), 0.03) << "no title";
    Focus(window);
    // Down and up in one go, well inside one frame.
    Output("xdotool key --delay 0 Escape");
    EXPECT_EQ(WaitForExit(20s), 0);
}

}  // namespace
