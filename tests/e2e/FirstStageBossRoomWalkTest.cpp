// A new player's first stage: out of the start room by a way to the left
// boss room, the talk that walks the boss in, then the boss attacking.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "GameUnderDisplay.h"
#include "Screenshot.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class FirstStageBossRoomWalkTest : public GameUnderDisplayTest {
protected:
    // The start room gets a second way into the boss room on its left, a
    // few steps left of the entry, on the floor the player walks along.
    void OpenAWayToTheLeftBossRoom() {
        ASSERT_TRUE(AddRowsToRoomRow(folder / "datas/objectdata/StageMoveData1_2.csv", 2, "8,20,0,32,34,19,31,2,10\n"));
    }

    Shot Take(const std::string& name) const { return Shot(folder / (name + ".png"), window); }

    std::string window;
};

bool Talking(const Shot& s) { return s.White(190, 385, 110, 10) > 0.01; }
// The red and the cyan of the boss's plain shots, over the room above the talk window.
double ShotColours(const Shot& s) {
    return s.Share(320, 170, 320, 170, "(r>0.8&&g<0.35&&b<0.35)||(r<0.3&&g>0.7&&b>0.75)", 2);
}

TEST_F(FirstStageBossRoomWalkTest, WalksIntoABossRoomAndTheBossAttacks) {
    OpenAWayToTheLeftBossRoom();
    Start();
    window = OpenFullScreen();
    ASSERT_FALSE(window.empty());

    ShotWhenReady(folder / "1-title.png", window, [](const Shot& s) { return s.Gold(320, 110, 50, 15) > 0.03; });
    Tap("z");  // story game
    Tap("z");  // the first character
    Tap("z");  // easy
    Tap("z");  // the first stage
    ASSERT_TRUE(Talking(ShotWhenReady(folder / "2-opening.png", window, Talking))) << "the opening talk";
    ASSERT_FALSE(Talking(TapUntil("s", folder / "3-start-room.png", window, [](const Shot& s) { return !Talking(s); })));

    // Left along the floor and out; the boss room's walk-in talk opens at its door.
    Shot arrived = Take("4-walk-in");
    for (const auto end = std::chrono::steady_clock::now() + 40s; !Talking(arrived) && std::chrono::steady_clock::now() < end;) {
        Tap("Left");
        arrived = Take("4-walk-in");
    }
    ASSERT_TRUE(Talking(arrived)) << "no talk at the boss room's door";
    const double before = ShotColours(arrived);
    TapUntil("s", folder / "4-talk-skipped.png", window, [](const Shot& s) { return !Talking(s); });

    // The fight: the boss's first fans fly at the player, a few seconds
    // before its dark clouds fill the room. Reading a screenshot takes longer
    // than that on a busy machine, so the screenshots are taken first, as
    // fast as they come, and read afterwards.
    std::vector<Shot> fight;
    for (const auto end = std::chrono::steady_clock::now() + 12s; std::chrono::steady_clock::now() < end;)
        fight.emplace_back(folder / ("5-boss-attacking-" + std::to_string(fight.size()) + ".png"), window);
    const auto attacking = [&](const Shot& s) { return !Talking(s) && ShotColours(s) > before + 0.004; };
    EXPECT_TRUE(std::any_of(fight.begin(), fight.end(), attacking)) << "no shots in view in " << fight.size() << " screenshots";
    Tap("Escape");
    EXPECT_EQ(WaitForExit(20s), 0);
}

}  // namespace
