// A player with the second stage open walks from its start room into a boss
// room, reads the talk that walks the boss in, and faces the boss's attack.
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

class BossRoomWalkTest : public GameUnderDisplayTest {
protected:
    Shot Take(const std::string& name) const { return Shot(folder / (name + ".png"), window); }
    template <class Ready>
    Shot TakeWhenReady(const std::string& name, Ready ready, std::chrono::seconds limit = 20s) const {
        return ShotWhenReady(folder / (name + ".png"), window, ready, limit);
    }

    std::string window;
};

// The talk window: white text on its first line, and its box dimming the
// room where no text reaches (a white actor may stand over the first line;
// the box takes both the grass and the paving below 0.45).
bool Talking(const Shot& s) {
    const Colour box = s.Mean(430, 425, 130, 20);
    return s.White(190, 385, 110, 10) > 0.01 && std::max({box.r, box.g, box.b}) < 0.45;
}
// The orange of the shots of colour 1, anywhere in the view.
double Orange(const Shot& s) { return s.Share(320, 240, 320, 240, "r>0.8&&g>0.4&&g<0.7&&b<0.3"); }

TEST_F(BossRoomWalkTest, FromTheSecondStagesStartIntoTheRoomOfItsSecondBoss) {
    // A save whose first character has both stages open.
    std::ofstream(folder / "Score.dat", std::ios::binary) << ScoreFileImage().Bytes();
    Start();
    window = OpenFullScreen();
    ASSERT_FALSE(window.empty());

    TakeWhenReady("1-title", [](const Shot& s) { return s.Gold(320, 110, 50, 15) > 0.03; });
    Tap("z");  // story game
    Tap("z");  // the first character
    Tap("z");  // easy
    {
        // Both stages are listed; the second is one row down.
        const Shot stages = Take("2-stage");
        EXPECT_GT(stages.White(400, 330, 60, 10), 0.03);
    }
    Tap("Down");
    Tap("z");
    ASSERT_TRUE(Talking(TakeWhenReady("3-opening", Talking))) << "the second stage's opening talk";
    ASSERT_FALSE(Talking(TapUntil("s", folder / "4-play.png", window, [](const Shot& s) { return !Talking(s); })));

    // East through the next room into the boss room, whose talk starts at its door.
    Output("xdotool keydown Right");
    const Shot arrived = TakeWhenReady("5-boss-talk", Talking, 60s);
    Output("xdotool keyup Right");
    ASSERT_TRUE(Talking(arrived)) << "no talk at the boss room's door";
    const double before = Orange(arrived);

    // Page by page, so the boss steps in on the second page.
    Shot talk = arrived;
    for (int page = 0; page < 30 && Talking(talk); ++page) {
        Tap("z");
        talk = Take("6-talking");
    }
    ASSERT_FALSE(Talking(talk)) << "the talk did not end";

    // The fight: the fans leave the boss and come back off its field's edge.
    const Shot attack = TakeWhenReady("7-boss-attacking", [&](const Shot& s) { return Orange(s) > before + 0.001; }, 30s);
    EXPECT_GT(Orange(attack), before + 0.001) << "no shots in view";
    EXPECT_FALSE(Talking(attack));
}

}  // namespace
