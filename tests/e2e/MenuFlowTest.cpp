#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "GameUnderDisplay.h"
#include "Screenshot.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The title background is a deep blue; the first stage's ground is green.
bool Bluish(const Colour& c) { return c.b > c.r + 0.1 && c.b > c.g + 0.1; }
bool Greenish(const Colour& c) { return c.g > c.r + 0.1 && c.g > c.b + 0.1; }
double Difference(const Colour& a, const Colour& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The whole road of a new player: title, character, difficulty, stage, a
// story game, the pause menu, back to the title, and quit from there.
class MenuFlowTest : public GameUnderDisplayTest {
protected:
    Shot Take(const std::string& name) const { return Shot(folder / (name + ".png"), window); }

    // Screenshots until the screen shows what is awaited (a loading stage
    // may take a while on a busy machine); the last one is returned.
    template <class Ready>
    Shot TakeWhenReady(const std::string& name, Ready ready) const {
        return ShotWhenReady(folder / (name + ".png"), window, ready);
    }

    std::string window;
};

TEST_F(MenuFlowTest, TitleMenusStoryGamePauseBackToTitleAndQuit) {
    Start();
    window = OpenFullScreen();
    ASSERT_FALSE(window.empty());

    // The title: its lettering over the menu background, "story_mode" under
    // the cursor at (400, 330) and "config" faded below it.
    {
        const Shot title = TakeWhenReady("1-title", [](const Shot& s) { return s.Gold(320, 110, 50, 15) > 0.03; });
        EXPECT_GT(title.Gold(320, 110, 50, 15), 0.03);
        EXPECT_GT(title.White(400, 330, 60, 10), 0.03);
        EXPECT_LT(title.White(410, 365, 60, 10), 0.005);
        EXPECT_LT(title.White(200, 200, 60, 10), 0.005);  // no heading
        EXPECT_TRUE(Bluish(title.Mean(20, 380, 120, 90)));
    }
    Tap("z");
    {
        // The character menu: its heading at (200, 200), the first name at (390, 295).
        const Shot characters = Take("2-character");
        EXPECT_GT(characters.Gold(320, 110, 50, 15), 0.03);
        EXPECT_GT(characters.White(200, 200, 60, 10), 0.03);
        EXPECT_GT(characters.White(390, 295, 40, 10), 0.03);
        EXPECT_LT(characters.White(400, 330, 60, 10), 0.005);
    }
    Tap("z");
    {
        const Shot difficulty = Take("3-difficulty");
        EXPECT_GT(difficulty.White(200, 200, 60, 10), 0.03);
        EXPECT_GT(difficulty.White(400, 300, 30, 10), 0.03);
    }
    Tap("z");
    {
        // The stage menu has no heading; "stage_1" is under the cursor.
        const Shot stages = Take("4-stage");
        EXPECT_LT(stages.White(200, 200, 60, 10), 0.005);
        EXPECT_GT(stages.White(400, 330, 60, 10), 0.03);
    }
    Tap("z");
    // The start room opens with a talk: its window over the room, until skipped.
    {
        const Shot talk = TakeWhenReady("5-talk", [](const Shot& s) { return s.White(190, 385, 110, 10) > 0.01; });
        EXPECT_GT(talk.White(190, 385, 110, 10), 0.01);
    }
    // A character walks in from the left, stops at (200, 256) and gets a
    // balloon over its head, at (200, 222).
    {
        const Shot actors = TakeWhenReady("5-actors", [](const Shot& s) { return s.White(200, 222, 12, 10) > 0.3; });
        EXPECT_GT(actors.White(200, 222, 12, 10), 0.3);
        EXPECT_GT(Difference(actors.Mean(192, 248, 16, 16), actors.Mean(192, 292, 16, 16)), 0.15)
            << "the character stands out from the ground below it";
    }
    const Shot play =
        TapUntil("s", folder / "5-play.png", window, [](const Shot& s) { return Greenish(s.Mean(20, 380, 120, 90)); });
    const Colour ground = play.Mean(20, 380, 120, 90);
    EXPECT_TRUE(Greenish(ground));
    EXPECT_LT(play.Gold(320, 110, 50, 15), 0.005);
    {
        // The status display over the room: the full hit-point bar, green
        // with a life in reserve, the full jump bar in blue, the three bomb
        // stars, and the score at the bottom right.
        EXPECT_GT(play.Share(80, 17, 50, 3, "g>0.7&&r<0.4&&b<0.5"), 0.8) << "brighter than the grass";
        EXPECT_TRUE(Bluish(play.Mean(30, 34, 100, 7)));
        EXPECT_GT(play.Gold(90, 55, 24, 6), 0.05);
        EXPECT_GT(play.White(540, 462, 50, 10), 0.03);
    }

    Tap("space");
    {
        // Once slid in: "stop" and "goto_game" plain, "goto_title" faded, over
        // the captured frame dimmed by black at alpha 100.
        const Shot pause = TakeWhenReady("6-pause", [](const Shot& s) { return s.White(320, 230, 60, 10) > 0.03; });
        EXPECT_GT(pause.White(300, 160, 40, 10), 0.03);
        EXPECT_GT(pause.White(320, 230, 60, 10), 0.03);
        EXPECT_LT(pause.White(320, 265, 60, 10), 0.005);
        const Colour dimmed = pause.Mean(20, 380, 120, 90);
        EXPECT_NEAR(dimmed.g / ground.g, 1 - 100 / 255.0, 0.08);
        EXPECT_NEAR(dimmed.r / ground.r, 1 - 100 / 255.0, 0.08);
    }
    // The last frames of the slide take no keys, and a second Down would
    // bring the cursor back.
    EXPECT_TRUE(TapAndWaitUntil("Down", folder / "6-pause-title.png", window, [](const Shot& s) {
        return s.White(320, 265, 60, 10) > 0.03 && s.White(320, 230, 60, 10) < 0.005;
    })) << "the cursor did not move to goto_title";
    Tap("z");
    {
        const Shot title =
            TakeWhenReady("7-title-again", [](const Shot& s) { return s.Gold(320, 110, 50, 15) > 0.03; });
        EXPECT_GT(title.Gold(320, 110, 50, 15), 0.03);
        EXPECT_GT(title.White(400, 330, 60, 10), 0.03);  // a fresh title menu, first row
        EXPECT_TRUE(Bluish(title.Mean(20, 380, 120, 90)));
    }
    Tap("Up");  // wraps to "cancel"
    Tap("z");
    EXPECT_EQ(WaitForExit(20s), 0);
}

}  // namespace
