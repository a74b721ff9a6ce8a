// The walk-in talks of our data set, entered as a player enters their rooms:
// whatever a script does with the camera, the view stays inside the room.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameGlobals.h"
#include "game/stage/Stage.h"
#include "platform/Headless.h"
#include "support/PlayHarness.h"

namespace {

// The rows of a sectioned table: one section per room row, a slash line between them.
struct Row {
    int roomNo;
    std::vector<int> values;
};

std::vector<Row> TableRows(const char* pattern, int stage, int count) {
    std::vector<Row> rows;
    for (int column = 0; column < 5; ++column) {
        char path[80];
        std::snprintf(path, sizeof path, pattern, stage, column);
        std::ifstream in(path, std::ios::binary);
        std::string line;
        std::getline(in, line);
        std::getline(in, line);  // the two header lines
        int roomRow = 0;
        while (std::getline(in, line)) {
            if (line.find('/') != std::string::npos) {
                ++roomRow;
                continue;
            }
            std::vector<int> values;
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, ',');) values.push_back(std::atoi(field.c_str()));
            if (static_cast<int>(values.size()) == count) rows.push_back({(roomRow + 1) * 10 + column, values});
        }
    }
    return rows;
}

bool CameraInRoom() { return CameraX >= 0 && CameraX <= 640 && CameraY >= 0 && CameraY <= 800; }

// Runs the event under way to its end, a page every 70 frames, and answers
// whether the camera stayed in the room in every frame.
bool RunTalkKeepingTheView(PlayHarness& play, std::string& where) {
    bool inside = true;
    for (int frame = 0; frame < 4000 && play.StageNow().ibentRunning; ++frame) {
        if (!CameraInRoom() && inside) {
            inside = false;
            where = "camera at (" + std::to_string(CameraX) + ", " + std::to_string(CameraY) + ") in frame " +
                    std::to_string(frame);
        }
        play.Frame({.pad = frame % 70 == 69 ? PadDecide : 0});
    }
    EXPECT_FALSE(play.StageNow().ibentRunning) << "the talk did not end";
    return inside && CameraInRoom();
}

class DataSetCamera : public ::testing::TestWithParam<int> {};

TEST_P(DataSetCamera, EveryWalkInTalkKeepsTheViewInsideItsRoom) {
    const int stageNo = GetParam();
    PlayHarness play({.stage = stageNo, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    Stage& stage = play.StageNow();
    int talks = 0;
    {
        SCOPED_TRACE("the opening");
        play.Frame();
        ASSERT_TRUE(stage.ibentRunning);
        std::string where;
        EXPECT_TRUE(RunTalkKeepingTheView(play, where)) << where;
        ++talks;
    }
    const std::vector<Row> events = TableRows("datas/ibentdata/StageIbentData%d_%d.csv", stageNo + 1, 5);
    const std::vector<Row> exits = TableRows("datas/objectdata/StageMoveData%d_%d.csv", stageNo + 1, 9);
    for (const Row& event : events) {
        if (event.values[3] != 0) continue;  // walk-in talks only
        for (const Row& exit : exits) {
            if (exit.values[6] != event.roomNo) continue;
            SCOPED_TRACE("room " + std::to_string(event.roomNo) + " entered from room " + std::to_string(exit.roomNo));
            stage.entryX = exit.values[4];
            stage.entryY = exit.values[5];
            stage.ChangeRoom(event.roomNo);
            if (!stage.ibentRunning) continue;  // this way in misses the talk's square
            std::string where;
            EXPECT_TRUE(RunTalkKeepingTheView(play, where)) << where;
            ++talks;
        }
    }
    EXPECT_GE(talks, 4);
}

INSTANTIATE_TEST_SUITE_P(BothStages, DataSetCamera, ::testing::Values(0, 1));

}  // namespace
