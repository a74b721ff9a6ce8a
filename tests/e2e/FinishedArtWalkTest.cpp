// A player with both stages open looks at the stored scores, walks the first
// stage south into the room two below its start, where a talk pans the
// view, then starts the second stage: the score panel holds its rows, the
// view stays inside the room and the paving carries no labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "GameUnderDisplay.h"
#include "Screenshot.h"
#include "support/ScoreFileWriter.h"

using namespace std::chrono_literals;

namespace {

class FinishedArtWalkTest : public GameUnderDisplayTest {
protected:
    Shot Take(const std::string& name) const { return Shot(folder / (name + ".png"), window); }
    template <class Ready>
    Shot TakeWhenReady(const std::string& name, Ready ready, std::chrono::seconds limit = 20s) const {
        return ShotWhenReady(folder / (name + ".png"), window, ready, limit);
    }

    std::string window;
};

bool Talking(const Shot& s) {
    const Colour box = s.Mean(430, 425, 130, 20);
    return s.White(190, 385, 110, 10) > 0.01 && std::max({box.r, box.g, box.b}) < 0.45;
}
bool Black(const Colour& c) { return std::max({c.r, c.g, c.b}) < 0.06; }

TEST_F(FinishedArtWalkTest, ScorePanelTalkInsideTheRoomAndUnlabelledPaving) {
    std::ofstream(folder / "Score.dat", std::ios::binary) << ScoreFileImage().Bytes();
    Start();
    const std::string box = WaitForWindow("スクリーン設定", 30s);
    ASSERT_FALSE(box.empty()) << "the opening question did not appear";
    Focus(box);
    Tap("Return");
    window = WaitForWindow("Kelvorra", 30s);
    ASSERT_FALSE(window.empty()) << "the game window did not appear";
    Focus(window);
    TakeWhenReady("1-title", [](const Shot& s) { return s.Gold(320, 110, 50, 15) > 0.03; });

    // The stored scores: the panel's gold frame and lines around the table
    // drawn over it (the name, the difficulty at (450, 140), the stage, and
    // five rows from y 200, 37 apart).
    Tap("Down");
    Tap("Down");
    Tap("z");
    {
        const Shot scores = TakeWhenReady("2-scores", [](const Shot& s) { return s.White(250, 348, 20, 8) > 0.03; });
        for (int r = 0; r < 5; ++r) {
            const int y = 200 + 37 * r;
            EXPECT_GT(scores.White(250, y, 20, 8), 0.03) << "rank word of row " << r;
            EXPECT_GT(scores.White(400, y, 50, 8), 0.03) << "digits of row " << r;
            EXPECT_LT(scores.Gold(250, y, 25, 6), 0.02) << "a line runs through row " << r;
        }
        for (int r = 0; r < 4; ++r)
            EXPECT_GT(scores.Gold(330, 218 + 37 * r, 100, 3), 0.1) << "no line under row " << r;
        EXPECT_GT(scores.Gold(300, 385, 150, 3), 0.2) << "the panel's bottom edge is not below the fifth row";
        EXPECT_GT(scores.Gold(506, 240, 2, 100), 0.2) << "the panel's right edge";
        EXPECT_GT(scores.White(450, 140, 40, 8), 0.02) << "the difficulty word";
        EXPECT_LT(scores.Gold(450, 140, 45, 10), 0.02) << "the panel's border crosses the difficulty word";
    }
    Tap("x");
    TakeWhenReady("3-title", [](const Shot& s) { return s.Gold(320, 110, 50, 15) > 0.03; });

    // The first stage, south through the next room into the one below it,
    // whose talk starts at its door and pans the view into the room.
    Tap("z");
    Tap("z");
    Tap("z");
    Tap("z");
    ASSERT_TRUE(Talking(TakeWhenReady("4-opening", Talking))) << "the opening talk";
    std::this_thread::sleep_for(300ms);
    Tap("s");
    ASSERT_FALSE(Talking(TakeWhenReady("5-start-room", [](const Shot& s) { return !Talking(s); })));
    Output("xdotool keydown Down");
    const Shot arrived = TakeWhenReady("6-talk", Talking, 60s);
    Output("xdotool keyup Down");
    ASSERT_TRUE(Talking(arrived)) << "no talk two rooms south of the start";
    std::this_thread::sleep_for(1500ms);  // the pan takes 50 frames
    {
        const Shot talk = Take("7-talk-panned");
        ASSERT_TRUE(Talking(talk));
        EXPECT_FALSE(Black(talk.Mean(0, 0, 640, 24))) << "a black band above the room";
        EXPECT_FALSE(Black(talk.Mean(0, 456, 640, 24))) << "a black band below the room";
    }
    std::this_thread::sleep_for(300ms);
    Tap("s");
    TakeWhenReady("8-fight", [](const Shot& s) { return !Talking(s); });
    Tap("space");
    TakeWhenReady("9-pause", [](const Shot& s) { return s.White(320, 230, 60, 10) > 0.03; });
    std::this_thread::sleep_for(300ms);
    Tap("Down");
    Tap("z");
    TakeWhenReady("10-title", [](const Shot& s) { return s.Gold(320, 110, 50, 15) > 0.03; });

    // The second stage's start room: the paving runs across the view at the
    // player's height; its stones show no printed numbers.
    Tap("z");
    Tap("z");
    Tap("z");
    Tap("Down");
    Tap("z");
    ASSERT_TRUE(Talking(TakeWhenReady("11-opening", Talking))) << "the second stage's opening talk";
    std::this_thread::sleep_for(300ms);
    Tap("s");
    const Shot room = TakeWhenReady("12-second-stage", [](const Shot& s) { return !Talking(s); });
    ASSERT_FALSE(Talking(room));
    const Colour paving = room.Mean(40, 230, 200, 50);
    EXPECT_GT(paving.r, 0.45) << "no paving left of the player";
    EXPECT_LT(std::max({paving.r, paving.g, paving.b}) - std::min({paving.r, paving.g, paving.b}), 0.08)
        << "the paving is grey";
    EXPECT_LT(room.White(140, 256, 100, 26), 0.002) << "labels on the paving left of the player";
    EXPECT_LT(room.White(500, 256, 100, 26), 0.002) << "labels on the paving right of the player";
    Tap("Escape");
    EXPECT_EQ(WaitForExit(20s), 0);
}

}  // namespace
