// Full screen on a display with no window manager, where nobody but the game
// gives its window the screen's size.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "GameUnderDisplay.h"
#include "Screenshot.h"

using namespace std::chrono_literals;

namespace {

class NoWindowManagerTest : public GameUnderDisplayTest {
protected:
    // A display of the test's own, with no window manager on it.
    void SetUp() override {
        GameUnderDisplayTest::SetUp();
        if (IsSkipped()) return;
        before = std::getenv("DISPLAY");
        const std::string file = (folder / "display.txt").string();
        server = std::atoi(Output("Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>" + file +
                                  " >/dev/null 2>&1 & echo $!")
                               .c_str());
        ASSERT_GT(server, 0);
        std::string number;
        for (const auto end = std::chrono::steady_clock::now() + 20s;
             number.empty() && std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(100ms);
            std::ifstream(file) >> number;
        }
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }
    void TearDown() override {
        GameUnderDisplayTest::TearDown();
        if (server > 0) kill(server, SIGTERM);
        if (!before.empty()) setenv("DISPLAY", before.c_str(), 1);
    }

    std::string before;
    pid_t server = -1;
};

TEST_F(NoWindowManagerTest, FullScreenShowsTheWholePictureLetterboxed) {
    Start();
    const std::string box = WaitForWindow("スクリーン設定", 30s);
    ASSERT_FALSE(box.empty()) << "the opening question did not appear";
    Focus(box);
    Tap("Return");  // full screen
    const std::string window = WaitForWindow("Kelvorra", 30s);
    ASSERT_FALSE(window.empty()) << "the game window did not appear";
    // The title's lettering and its first row, each where it belongs in the view.
    const auto whole = [](const Shot& s) { return s.Gold(320, 110, 50, 15) > 0.03 && s.White(400, 330, 60, 10) > 0.03; };
    const Shot title = ShotWhenReady(folder / "title.png", window, whole);
    EXPECT_TRUE(whole(title));
    EXPECT_EQ(Output("xwininfo -id " + window + " | grep -E 'Width|Height' | tr -s ' ' | cut -d' ' -f3 | tr '\\n' x"),
              "1024x768x");
    Focus(window);
    Tap("Escape");
    EXPECT_EQ(WaitForExit(20s), 0);
}

}  // namespace
