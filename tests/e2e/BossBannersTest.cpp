// A boss room in the running game: the phase's title and the bonus tally of
// the phase before it on screen together.
#include <gtest/gtest.h>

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

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The view read by boxes (x, y, w, h).
class View : public ViewPicture {
public:
    using ViewPicture::ViewPicture;

    // Share of the pixels in the view box (x, y, w, h) that pass the test.
    double Share(int x, int y, int w, int h, const std::string& test) const {
        const std::string value =
            Output("convert " + file + Crop(x, y, w, h) + " -fx '" + test + "' -format '%[fx:mean]' info:");
        return value.empty() ? -1 : std::atof(value.c_str());
    }
    double White(int x, int y, int w, int h) const { return Share(x, y, w, h, "r>0.85&&g>0.85&&b>0.85"); }
    // The title's plate: a deep red-violet laid over the ground.
    double Plate(int x, int y, int w, int h) const { return Share(x, y, w, h, "r>g+0.05&&r<0.6"); }
};

class BossBannersTest : public GameUnderDisplayTest {
protected:
    // The first stage's start room becomes a boss room: the boss of id 3
    // stands below and left of the entry, its first phase's one flag lies
    // under the player's feet at the entry, the next phase's far away.
    void MakeStartRoomABossRoom() {
        ASSERT_TRUE(AddRowsToRoomRow(folder / "datas/enemydata/EnemyData1-2.csv", 2, "400,900,1,3,0,0,0\n"));
        WriteFile(folder / "datas/Bossdata/StageBossFlag1_03.csv",
                  "hit points, then column,row per flag\n1000,19,26\n/\n1500,2,2\n/\n2000,2,2\n/\n"
                  "3000,2,2\n");
    }

    View Take(const std::string& name) const { return View(folder / (name + ".png"), window); }

    // Screenshots until one shows what is awaited; false when none does in
    // 20 seconds (a loading stage may take a while on a busy machine).
    template <class Ready>
    bool WaitFor(const std::string& name, Ready ready) const {
        const auto end = std::chrono::steady_clock::now() + 20s;
        for (;;) {
            if (ready(Take(name))) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(250ms);
        }
    }

    std::string window;
};

TEST_F(BossBannersTest, TheNextPhasesTitleAndTheTallyOfTheLastShowTogether) {
    MakeStartRoomABossRoom();
    Start();
    window = OpenFullScreen();
    ASSERT_FALSE(window.empty());

    // Title, character, difficulty, stage: the first of each, each menu
    // taken once its first row shows.
    const struct {
        int x, y, w, h;
    } rows[] = {{340, 320, 120, 20}, {350, 285, 80, 20}, {370, 290, 60, 20}, {340, 320, 120, 20}};
    for (const auto& row : rows) {
        ASSERT_TRUE(WaitFor("1-menu", [&](const View& v) { return v.White(row.x, row.y, row.w, row.h) > 0.03; }));
        Tap("z");
    }
    // The opening talk; the flag under the player ends the first phase meanwhile.
    ASSERT_TRUE(WaitFor("2-talk", [](const View& v) { return v.White(80, 375, 220, 20) > 0.01; }));
    // The first frames of a page take no skip, and a skip in play opens the
    // map: each press is given its time before the next.
    ASSERT_TRUE(TapAndWaitUntil("s", folder / "2-talk-skipped.png", window,
                                [](const Shot& s) { return s.White(190, 385, 110, 10) < 0.005; }))
        << "the talk was not skipped";

    // The boss's second phase puts its title up at the top right, over the
    // tally of the first sliding in at the bottom.
    double plate = 0, tally = 0;
    WaitFor("3-banners", [&](const View& v) {
        plate = v.Plate(300, 20, 320, 60);
        tally = v.White(402, 388, 180, 62);
        return plate > 0.3 && tally > 0.02;
    });
    EXPECT_GT(plate, 0.3) << "the title's plate";
    EXPECT_GT(tally, 0.02) << "the tally's lines";
    Tap("Escape");
    EXPECT_EQ(WaitForExit(20s), 0);
}

}  // namespace
