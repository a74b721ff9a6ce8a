// A room of the second stage in the running game, where the laser enemy
// walks up, stands and fires its sweeping laser.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "GameUnderDisplay.h"
#include "Screenshot.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The beam's blue sides, laid additively over the green ground, turn a
// pale cyan that nothing else of the room shows.
constexpr const char* BeamCyan = "r<0.6&&g>0.7&&b>0.6";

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
    const std::string box = WaitForWindow("スクリーン設定", 30s);
    ASSERT_FALSE(box.empty()) << "the opening question did not appear";
    Focus(box);
    Tap("Return");
    window = WaitForWindow("Kelvorra", 30s);
    ASSERT_FALSE(window.empty()) << "the game window did not appear";
    Focus(window);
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
    std::this_thread::sleep_for(300ms);
    Tap("s");
    const Shot before =
        TakeWhenReady("4-play", [](const Shot& s) { return s.White(190, 385, 110, 10) < 0.005; }, 20s);
    EXPECT_LT(before.Share(320, 240, 320, 240, BeamCyan), 0.001);

    // The first laser comes some eight seconds into play, widens and
    // sweeps; wait for a long cyan streak over the room.
    const Shot beam =
        TakeWhenReady("5-laser", [](const Shot& s) { return s.Share(320, 240, 320, 240, BeamCyan) > 0.008; }, 40s);
    EXPECT_GT(beam.Share(320, 240, 320, 240, BeamCyan), 0.008) << "no laser was seen";
}

}  // namespace
