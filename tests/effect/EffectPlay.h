// A story game of our data set standing in a quiet room, with the makers'
// reports kept and the draws of the last frame at hand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/player/MyShip.h"
#include "game/task/MakeRecord.h"
#include "platform/Headless.h"
#include "support/PlayHarness.h"

inline std::vector<MakeRecord>& Made() {
    static std::vector<MakeRecord> made;
    return made;
}

inline std::vector<MakeRecord> MadeBy(const std::string& maker) {
    std::vector<MakeRecord> out;
    for (const MakeRecord& r : Made())
        if (maker == r.maker) out.push_back(r);
    return out;
}

inline std::vector<headless::DrawRecord> DrawsOf(int handle) {
    std::vector<headless::DrawRecord> out;
    for (const headless::DrawRecord& d : headless::Draws())
        if (d.handle == handle) out.push_back(d);
    return out;
}

inline std::vector<headless::DrawRecord> TextDraws() {
    std::vector<headless::DrawRecord> out;
    for (const headless::DrawRecord& d : headless::Draws())
        if (d.call == "DrawFormatStringToHandle") out.push_back(d);
    return out;
}

class EffectPlay : public ::testing::Test {
protected:
    void SetUp() override {
        Made().clear();
        MakeRecorder = [](const MakeRecord& r) { Made().push_back(r); };
    }
    void TearDown() override {
        play.reset();
        MakeRecorder = nullptr;
    }

    // Play in the room, moved there before the first frame; the room's
    // enemies go, so nothing but the test's objects moves or draws.
    void StartIn(int stage, int room, unsigned seed = 7) {
        play.reset();  // the old game folder goes before the new one is made
        play = std::make_unique<PlayHarness>(
            PlaySetup{.stage = stage, .character = 1, .gameData = KELVORRA_GAME_DATA, .seed = seed});
        play->Start();
        Stage& s = play->StageNow();
        s.entryX = 19;
        s.entryY = 19;
        s.ChangeRoom(room);
        ClearTaskPool(EnemyPool);
        player = PlayHarness::Members<MyShip>(MyShipPool).at(0);
        play->Frame();
        Made().clear();
    }

    // One frame, with only its own draws kept.
    char Step(const PlayInput& input = {}) {
        headless::ClearRecords();
        return play->Frame(input);
    }

    std::unique_ptr<PlayHarness> play;
    MyShip* player = nullptr;
};
