// A story game of the data set's first stage started through the play
// harness, and its one player.
#pragma once

#include <gtest/gtest.h>

#include "game/player/MyShip.h"
#include "game/task/PlayPools.h"
#include "support/PlayHarness.h"

class FirstRoomPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        play.Start();
        const auto players = PlayHarness::Members<MyShip>(MyShipPool);
        ASSERT_EQ(players.size(), 1u);
        player = players[0];
    }

    PlayHarness play{{.stage = 0, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA}};
    MyShip* player = nullptr;
};
