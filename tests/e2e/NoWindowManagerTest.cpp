// A display of the test's own, with no window manager: full screen, where
// nobody but the game gives its window the screen's size, a window resized
// from outside, and the display going away under the game.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "GameUnderDisplay.h"
#include "Screenshot.h"

using namespace std::chrono_literals;

namespace {

// The title's lettering and its first row, each where it belongs in the view.
bool TitleInPlace(const Shot& s) { return s.Gold(320, 110, 50, 15) > 0.03 && s.White(400, 330, 60, 10) > 0.03; }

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

    void LoseTheDisplay() {
        ASSERT_EQ(kill(server, SIGKILL), 0);
        server = -1;
        EXPECT_EQ(WaitForExit(30s), 1) << "-1: still running";
        const std::string output = ReadFile(folder / "game-output.txt");
        EXPECT_NE(output.find("Lost the connection to the display"), std::string::npos) << output;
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
    EXPECT_TRUE(TitleInPlace(ShotWhenReady(folder / "title.png", window, TitleInPlace)));
    EXPECT_EQ(Output("xwininfo -id " + window + " | grep -E 'Width|Height' | tr -s ' ' | cut -d' ' -f3 | tr '\\n' x"),
              "1024x768x");
    Focus(window);
    Tap("Escape");
    EXPECT_EQ(WaitForExit(20s), 0);
}

bool Black(const Colour& c) { return std::max({c.r, c.g, c.b}) < 0.06; }

// Resized after its first frames, as a user or a window manager does it, the
// window shows the whole picture scaled into its new size, with black bars
// on the two sides it has to spare.
TEST_F(NoWindowManagerTest, AWindowResizedAfterItsFirstFramesShowsTheWholePictureLetterboxed) {
    Start();
    const std::string window = OpenWindowed();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(TitleInPlace(ShotWhenReady(folder / "title.png", window, TitleInPlace)));
    ASSERT_EQ(Output("xwininfo -id " + window + " | grep -E 'Width|Height' | tr -s ' ' | cut -d' ' -f3 | tr '\\n' x"),
              "640x480x");

    const struct {
        int w, h;
    } sizes[] = {{960, 400}, {500, 700}, {640, 480}};  // wider, taller, and back
    for (const auto& size : sizes) {
        const std::string name = std::to_string(size.w) + "x" + std::to_string(size.h);
        SCOPED_TRACE(name);
        Output("xdotool windowmove " + window + " 20 20 windowsize " + window + " " + std::to_string(size.w) + " " +
               std::to_string(size.h));
        // The bars, in view pixels, and a box of each well inside it.
        const double scale = std::min(size.w / 640.0, size.h / 480.0);
        const int side = static_cast<int>((size.w / scale - 640) / 2);
        const int above = static_cast<int>((size.h / scale - 480) / 2);
        const auto barsBlack = [&](const Shot& s) {
            if (side > 10)
                return Black(s.Mean(-side * 9 / 10, 0, side * 8 / 10, 480)) &&
                       Black(s.Mean(640 + side / 10, 0, side * 8 / 10, 480));
            if (above > 10)
                return Black(s.Mean(0, -above * 9 / 10, 640, above * 8 / 10)) &&
                       Black(s.Mean(0, 480 + above / 10, 640, above * 8 / 10));
            return true;
        };
        // The title's night sky and hills reach each edge of the view.
        const auto edgesShown = [](const Shot& s) {
            return !Black(s.Mean(2, 0, 16, 480)) && !Black(s.Mean(622, 0, 16, 480)) &&
                   !Black(s.Mean(0, 2, 640, 16)) && !Black(s.Mean(0, 462, 640, 16));
        };
        const Shot shot = ShotWhenReady(folder / (name + ".png"), window, [&](const Shot& s) {
            return TitleInPlace(s) && edgesShown(s) && barsBlack(s);
        });
        EXPECT_TRUE(TitleInPlace(shot)) << "the lettering and the first row, each in its place in the view";
        EXPECT_TRUE(edgesShown(shot)) << "the picture fills the view to its edges";
        EXPECT_TRUE(barsBlack(shot)) << "the window beyond the view is black";
    }
    Focus(window);
    Tap("Escape");
    EXPECT_EQ(WaitForExit(20s), 0);
}

// Nothing can be shown any more: the game says why and ends at once, rather
// than waiting for ever on a connection that is gone. The opening question
// has a connection of its own.
TEST_F(NoWindowManagerTest, TheGameEndsWithStatusOneWhenItsDisplayGoesAwayUnderTheOpeningQuestion) {
    Start();
    ASSERT_FALSE(WaitForWindow("スクリーン設定", 30s).empty()) << "the opening question did not appear";
    LoseTheDisplay();
}

TEST_F(NoWindowManagerTest, TheGameEndsWithStatusOneWhenItsDisplayGoesAwayUnderTheTitle) {
    Start();
    const std::string window = OpenFullScreen();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(TitleInPlace(ShotWhenReady(folder / "title.png", window, TitleInPlace)));
    LoseTheDisplay();
}

}  // namespace
