// A player with both stages open looks at the stored scores, walks the first
// stage south into the room two below its start, where a talk pans the
// view, and starts the second stage: the score panel holds its rows, the
// view stays inside the room and the paving carries no labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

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
    // Taps the key until the screen shows what it leads to, as a player
    // presses again a key that a busy machine missed.
    template <class Ready>
    bool TapUntil(const std::string& key, const std::string& name, Ready ready) const {
        return TapAndWaitUntil(key, folder / (name + ".png"), window, ready);
    }

    void OpenTheGame() {
        std::ofstream(folder / "Score.dat", std::ios::binary) << ScoreFileImage().Bytes();  // both stages open
        Start();
        const std::string box = WaitForWindow("スクリーン設定", 30s);
        ASSERT_FALSE(box.empty()) << "the opening question did not appear";
        Focus(box);
        Tap("Return");
        window = WaitForWindow("Kelvorra", 30s);
        ASSERT_FALSE(window.empty()) << "the game window did not appear";
        Focus(window);
        ASSERT_TRUE(TitleShown(TakeWhenReady("1-title", TitleShown)));
    }
    // From the title to the stage menu of a story game of the first character on easy.
    void ToTheStageMenu() {
        ASSERT_TRUE(TapUntil("z", "2-character", [](const Shot& s) { return s.White(100, 200, 10, 8) > 0.05; }));
        ASSERT_TRUE(TapUntil("z", "3-difficulty", [](const Shot& s) {
            return s.White(100, 200, 10, 8) < 0.01 && s.White(200, 200, 60, 10) > 0.03;
        }));
        ASSERT_TRUE(TapUntil("z", "4-stage", [](const Shot& s) {
            return s.White(200, 200, 60, 10) < 0.005 && s.White(400, 330, 60, 10) > 0.03;
        }));
    }
    static bool TitleShown(const Shot& s) { return s.Gold(320, 110, 50, 15) > 0.03; }

    std::string window;
};

bool Talking(const Shot& s) {
    const Colour box = s.Mean(430, 425, 130, 20);
    return s.White(190, 385, 110, 10) > 0.01 && std::max({box.r, box.g, box.b}) < 0.45;
}
bool Black(const Colour& c) { return std::max({c.r, c.g, c.b}) < 0.06; }

// The stored scores, then the first stage south through the next room into
// the one below it, whose talk starts at its door and pans the view.
TEST_F(FinishedArtWalkTest, ScorePanelHoldsItsRowsAndTheTalkTwoRoomsSouthKeepsTheViewInTheRoom) {
    OpenTheGame();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(TapUntil("Down", "2-title-config", [](const Shot& s) { return s.White(410, 365, 50, 8) > 0.03; }));
    ASSERT_TRUE(TapUntil("Down", "2-title-scores", [](const Shot& s) { return s.White(420, 400, 50, 8) > 0.03; }));
    // The panel's gold frame and lines around the table drawn over it (the
    // name, the difficulty at (450, 140), the stage, and five rows from y 200,
    // 37 apart).
    auto scoresShown = [](const Shot& s) { return s.White(250, 348, 20, 8) > 0.03; };
    ASSERT_TRUE(TapUntil("z", "3-scores", scoresShown));
    {
        const Shot scores = Take("3-scores");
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
    ASSERT_TRUE(TapUntil("x", "4-title", [](const Shot& s) {
        return TitleShown(s) && s.White(400, 330, 60, 10) > 0.03;
    }));
    ToTheStageMenu();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(TapUntil("z", "5-opening", Talking)) << "the opening talk";
    ASSERT_TRUE(TapUntil("s", "6-start-room", [](const Shot& s) { return !Talking(s); }));
    Output("xdotool keydown Down");
    const Shot arrived = TakeWhenReady("7-talk", Talking, 60s);
    Output("xdotool keyup Down");
    ASSERT_TRUE(Talking(arrived)) << "no talk two rooms south of the start";
    // The talk fades in and then pans the view 96 px, the player held in its
    // place in the room and so moved on screen with the view: once the spot
    // it came in at shows only grass, the pan has begun, whichever way it goes.
    const Shot panning = TakeWhenReady("8-talk-panning", [](const Shot& s) {
        return Talking(s) && s.Share(320, 180, 14, 20, "g>r+0.05&&g>b+0.05") > 0.95;
    });
    ASSERT_TRUE(Talking(panning));
    ASSERT_GT(panning.Share(320, 180, 14, 20, "g>r+0.05&&g>b+0.05"), 0.95) << "the view did not pan";
    ASSERT_TRUE(WaitUntilStill(folder / "8-talk-panned.png", window)) << "the view goes on moving";
    const Shot talk = Take("8-talk-panned");
    ASSERT_TRUE(Talking(talk));
    EXPECT_FALSE(Black(talk.Mean(0, 0, 640, 24))) << "a black band above the room";
    EXPECT_FALSE(Black(talk.Mean(0, 456, 640, 24))) << "a black band below the room";
    Tap("Escape");
    EXPECT_EQ(WaitForExit(20s), 0);
}

// The second stage's start room: the paving runs across the view at the
// player's height, and its stones show no printed numbers.
TEST_F(FinishedArtWalkTest, SecondStagePavingCarriesNoLabels) {
    OpenTheGame();
    if (HasFatalFailure()) return;
    ToTheStageMenu();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(TapUntil("Down", "5-stage-2", [](const Shot& s) { return s.White(410, 365, 60, 10) > 0.03; }));
    ASSERT_TRUE(TapUntil("z", "6-opening", Talking)) << "the second stage's opening talk";
    ASSERT_TRUE(TapUntil("s", "7-room", [](const Shot& s) { return !Talking(s); }));
    const Shot room = Take("7-room");
    // The room's flakes tint what lies under them, so the paving is told from
    // the grass by its red alone.
    EXPECT_GT(room.Mean(40, 230, 200, 50).r, 0.45) << "no paving left of the player";
    EXPECT_LT(room.White(140, 256, 100, 26), 0.002) << "labels on the paving left of the player";
    EXPECT_LT(room.White(500, 256, 100, 26), 0.002) << "labels on the paving right of the player";
    Tap("Escape");
    EXPECT_EQ(WaitForExit(20s), 0);
}

}  // namespace
