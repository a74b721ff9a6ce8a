// Walking the data set's rooms with the pad, as a player would.
#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/stage/Stage.h"
#include "support/PlayHarness.h"

namespace {

// The direction held, with the skip key pressed now and then so that an
// event on the way (the opening of the stage) ends.
PlayInput Walk(int pad, int frame) { return {.pad = pad | (frame % 10 == 0 ? PadSkip : 0)}; }

TEST(WalkThroughTest, WalkingNorthFromTheStartRoomEntersTheRoomAbove) {
    PlayHarness play({.stage = 0, .character = 1, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    Stage& s = play.StageNow();
    int frames = 0;
    while (s.roomRow == 2 && frames < 900) {
        ASSERT_EQ(play.Frame(Walk(PadUp, frames)), ' ');
        ++frames;
    }
    ASSERT_EQ(s.roomRow, 1) << "after " << frames << " frames the player stood at " << PlayerWorldX << ","
                            << PlayerWorldY;
    EXPECT_EQ(s.roomColumn, 2);
    // The fade runs on; then the player stands at the entry tile (19, 34) of room 22.
    play.Run(60);
    EXPECT_EQ(s.roomChange, 0);
    EXPECT_NEAR(PlayerWorldX, 19 * 32 + 16, 1);
    EXPECT_NEAR(PlayerWorldY, 34 * 32 + 16, 1);
}

TEST(WalkThroughTest, TheSecondStageStartsWalkable) {
    PlayHarness play({.stage = 1, .character = 2, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    Stage& s = play.StageNow();
    int frames = 0;
    while (s.roomColumn == 2 && frames < 900) {
        ASSERT_EQ(play.Frame(Walk(PadRight, frames)), ' ');
        ++frames;
    }
    EXPECT_EQ(s.roomRow, 3);
    EXPECT_EQ(s.roomColumn, 3);
}

}  // namespace
