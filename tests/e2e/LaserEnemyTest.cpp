// A room of the second stage in the running game, where the laser enemy
// walks up, stands and fires its sweeping laser.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "GameUnderDisplay.h"
#include "Screenshot.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The crop of a screenshot to the game's 640 x 480 view in the window.
std::string ViewCrop(const std::string& window) {
    const std::string info = Output("xwininfo -id " + window);
    const auto field = [&](const std::string& label) {
        const size_t at = info.find(label);
        return at == std::string::npos ? 0 : std::atof(info.c_str() + at + label.size());
    };
    const double x = field("Absolute upper-left X:"), y = field("Absolute upper-left Y:");
    const double w = field("Width:"), h = field("Height:");
    const double scale = std::min(w / 640, h / 480);
    const auto px = [](double v) { return std::to_string(static_cast<int>(v)); };
    return " -crop " + px(640 * scale) + "x" + px(480 * scale) + "+" + px(x + (w - 640 * scale) / 2) + "+" +
           px(y + (h - 480 * scale) / 2) + " +repage";
}

// Share of the view that turned bluer between two screenshots the way a
// blue light laid additively over it does: the beam's sides. The shots are
// red and yellow, their white centres and the falling flakes brighten every
// channel alike.
double TurnedBlue(const fs::path& before, const fs::path& after, const std::string& window) {
    const std::string value = Output("convert " + after.string() + " " + before.string() + ViewCrop(window) +
                                     " -fx '(u.b-v.b)>0.2&&(u.b-v.b)>(u.r-v.r)+0.15' -format '%[fx:mean]' info:");
    return value.empty() ? -1 : std::atof(value.c_str());
}

class LaserEnemyTest : public GameUnderDisplayTest {
protected:
    // The second stage's start room holds one laser enemy, in its far
    // top-left corner: it walks at the player and stands to fire while
    // still a good way off.
    void PlaceTheEnemy() {
        std::ofstream table(folder / "datas/enemydata/EnemyData2-2.csv", std::ios::binary | std::ios::trunc);
        table << "x,y,type,kind,colour,extra,pattern\r\n"
                 "(one laser enemy in the start room)\r\n"
                 "/ room 12\r\n/ room 22\r\n/ room 32\r\n"
                 "40,40,0,3,0,0,0\r\n"
                 "/ room 42\r\n";
    }
    Shot Take(const std::string& name) const { return Shot(folder / (name + ".png"), window); }
    template <class Ready>
    Shot TakeWhenReady(const std::string& name, Ready ready, std::chrono::seconds limit) const {
        return ShotWhenReady(folder / (name + ".png"), window, ready, limit);
    }

    std::string window;
};

TEST_F(LaserEnemyTest, SecondStageEnemyFiresItsSweepingLaser) {
    PlaceTheEnemy();
    Start();
    window = OpenFullScreen();
    ASSERT_FALSE(window.empty());
    TakeWhenReady("1-title", [](const Shot& s) { return s.Gold(320, 110, 50, 15) > 0.03; }, 20s);
    Tap("z");  // story
    Tap("z");  // the first character
    Tap("z");  // easy
    Tap("Down");
    {
        const auto stage2 = [](const Shot& s) { return s.White(410, 365, 60, 10) > 0.03; };
        EXPECT_TRUE(stage2(TakeWhenReady("2-stage", stage2, 20s))) << "stage_2 is not under the cursor";
    }
    Tap("z");
    // The opening talk of the stage, skipped.
    TakeWhenReady("3-talk", [](const Shot& s) { return s.White(190, 385, 110, 10) > 0.01; }, 20s);
    TapUntil("s", folder / "4-play.png", window, [](const Shot& s) { return s.White(190, 385, 110, 10) < 0.005; });
    const fs::path before = folder / "4-play.png";

    // The first laser comes some eight seconds into play, widens and
    // sweeps; wait for a long blue streak over the room.
    const fs::path beam = folder / "5-laser.png";
    const auto end = std::chrono::steady_clock::now() + 40s;
    double blue = 0;
    Colour view{0, 0, 0};
    while (std::chrono::steady_clock::now() < end) {
        view = Take("5-laser").Mean(0, 0, 640, 480);
        blue = TurnedBlue(before, beam, window);
        if (blue > 0.008) break;
        std::this_thread::sleep_for(250ms);
    }
    EXPECT_GT(blue, 0.008) << "no laser was seen";
    EXPECT_GT(view.g, view.b) << "the room is no longer shown";
}

}  // namespace
