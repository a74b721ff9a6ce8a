// The shot game in the running program: the fourth character walks from the
// start room into the room above, locks on to the enemy there and shoots it
// down, its hit-point gauge wearing away until it is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "GameUnderDisplay.h"
#include "Screenshot.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The whole view read by colours.
class ViewShot : public ViewPicture {
public:
    using ViewPicture::ViewPicture;

    // Share of the view's pixels within a few percent of the colour.
    double ShareOf(const std::string& colour) const {
        const std::string value = Output("convert " + file + Crop() + " -fuzz 6% -fill black +opaque '" + colour +
                                         "' -fill white -opaque '" + colour + "' -format '%[fx:mean]' info:");
        return value.empty() ? -1 : std::atof(value.c_str());
    }
    // The enemies' hit-point gauges are the only pure red on screen; in
    // view pixels.
    double GaugePixels() const { return ShareOf("rgb(255,0,0)") * 640 * 480; }
    double Brightness() const { return std::atof(Output("convert " + file + Crop() + " -format '%[fx:mean]' info:").c_str()); }
    // The title's pale-gold lettering, the ground's grass.
    bool Title() const { return ShareOf("rgb(255,230,150)") > 0.0002; }
    bool Grass() const { return ShareOf("rgb(70,150,60)") > 0.2; }

private:
    std::string Crop() const { return ViewPicture::Crop(0, 0, 640, 480); }
};

class ShotGameTest : public GameUnderDisplayTest {
protected:
    ViewShot Take() { return ViewShot(folder / ("view-" + std::to_string(shots++) + ".png"), window); }

    // Screenshots until the view shows what is awaited or the limit passes;
    // the last one is returned.
    template <class Ready>
    ViewShot TakeWhen(Ready ready, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            ViewShot shot = Take();
            if (ready(shot) || std::chrono::steady_clock::now() > end) return shot;
            std::this_thread::sleep_for(100ms);
        }
    }

    static void Down(const std::string& key) { Output("xdotool keydown " + key); }
    static void Up(const std::string& key) { Output("xdotool keyup " + key); }

    std::string window;
    int shots = 0;
};

TEST_F(ShotGameTest, TheFourthCharacterShootsDownTheEnemyOfTheRoomAbove) {
    Start();
    window = OpenFullScreen();
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(TakeWhen([](const ViewShot& s) { return s.Title(); }, 20s).Title()) << "no title";

    // Title, the fourth character, easy, the first stage.
    Tap("z");
    for (int i = 0; i < 3; ++i) Tap("Down");
    Tap("z");
    Tap("z");
    Tap("z");
    ASSERT_TRUE(TakeWhen([](const ViewShot& s) { return s.Grass(); }, 20s).Grass()) << "no room";
    EXPECT_LT(Take().GaugePixels(), 1) << "the start room has no enemy";

    // North into the room above: up until the fade darkens the view.
    Down("Up");
    const ViewShot fade = TakeWhen([](const ViewShot& s) { return s.Brightness() < 0.2; }, 40s);
    Up("Up");
    ASSERT_LT(fade.Brightness(), 0.2) << "the player never reached the exit";
    const ViewShot entered = TakeWhen([](const ViewShot& s) { return s.GaugePixels() > 100; }, 20s);
    const double full = entered.GaugePixels();
    ASSERT_GT(full, 100) << "no enemy gauge in the room above";

    // Locked on with the slow key, the fire key held down.
    Down("Shift_L");
    Down("s");
    double least = full;
    int gone = 0;
    const auto end = std::chrono::steady_clock::now() + 40s;
    while (gone < 3 && std::chrono::steady_clock::now() < end) {
        const double now = Take().GaugePixels();
        if (now < 1) {
            ++gone;
        } else {
            gone = 0;
            least = std::min(least, now);
        }
    }
    Up("s");
    Up("Shift_L");
    EXPECT_EQ(gone, 3) << "the enemy's gauge is still on screen";
    EXPECT_LT(least, full * 0.8) << "the gauge vanished without wearing down: the enemy left rather than died";

    Tap("Escape");
    EXPECT_EQ(WaitForExit(20s), 0);
}

}  // namespace
