#include <memory>

#include "MenuFixture.h"
#include "menu/GameClear_Menu.h"
#include "menu/ResultScreen.h"
#include "menu/Score_Menu.h"

namespace {

using ResultScreens = MenuTest;

void SetTopFive(int c, int s, int d, std::initializer_list<int> scores) {
    int r = 0;
    for (int v : scores) CurrentScoreData->score[c][s][d][r++] = v;
}

std::vector<int> TopFive(int c, int s, int d) {
    const auto& five = CurrentScoreData->score[c][s][d];
    return {five, five + 5};
}

TEST_F(ResultScreens, ScoreEntersAboveTheFirstLowerScoreAndIsSavedAtOnce) {
    struct Case {
        const char* name;
        std::vector<int> before;
        int score;
        std::vector<int> after;
        int rank;
    };
    const Case cases[] = {
        {"tie goes below", {5000, 4000, 3000, 2000, 1000}, 4000, {5000, 4000, 4000, 3000, 2000}, 2},
        {"new best", {5000, 4000, 3000, 2000, 1000}, 9000, {9000, 5000, 4000, 3000, 2000}, 0},
        {"new fifth", {5000, 4000, 3000, 2000, 1000}, 1500, {5000, 4000, 3000, 2000, 1500}, 4},
        {"equal to the fifth", {1000, 1000, 1000, 1000, 1000}, 1000, {1000, 1000, 1000, 1000, 1000}, -1},
        {"just above", {1000, 1000, 1000, 1000, 1000}, 1001, {1001, 1000, 1000, 1000, 1000}, 0},
        {"below the fifth", {5000, 4000, 3000, 2000, 1000}, 999, {5000, 4000, 3000, 2000, 1000}, -1},
        {"nothing scored", {1000, 1000, 1000, 1000, 1000}, 0, {1000, 1000, 1000, 1000, 1000}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder->Path() / "Score.dat");
        InitScoreData(*CurrentScoreData);
        SelectedCharacter = 1;
        SelectedStage = 0;
        Nanido = 2;
        Score = c.score;
        SetTopFive(1, 0, 2, {c.before[0], c.before[1], c.before[2], c.before[3], c.before[4]});
        Score_Menu menu;
        EXPECT_EQ(menu.newRank, c.rank);
        EXPECT_EQ(TopFive(1, 0, 2), c.after);
        // No decide yet: an entry is on disk already, no entry leaves the file alone.
        const auto bytes = ScoreFileBytes();
        if (c.rank < 0) {
            EXPECT_TRUE(bytes.empty());
            continue;
        }
        ASSERT_EQ(bytes.size(), 2304u);
        for (int r = 0; r < 5; ++r) EXPECT_EQ(Int32At(bytes, ScoreOffset(1, 0, 2, r)), c.after[r]) << r;
        EXPECT_EQ(ScoreOffset(1, 0, 2, 4), 652u);
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 8; ++k) EXPECT_EQ(menu.digits[r][k], ScoreDigit(c.after[r], k));
    }
}

TEST_F(ResultScreens, EachCharacterStageAndDifficultyHasItsOwnTopFive) {
    Score = 77777;
    for (int c = 0; c < 4; ++c) {
        for (int s = 0; s < 2; ++s) {
            for (int d = 0; d < 4; ++d) {
                SelectedCharacter = c;
                SelectedStage = s;
                Nanido = d;
                Score_Menu menu;
                EXPECT_EQ(menu.newRank, 0);
                ++Score;
            }
        }
    }
    const auto bytes = ScoreFileBytes();
    ASSERT_EQ(bytes.size(), 2304u);
    int expected = 77777;
    for (int c = 0; c < 4; ++c) {
        for (int s = 0; s < 2; ++s) {
            for (int d = 0; d < 4; ++d) {
                EXPECT_EQ(Int32At(bytes, ScoreOffset(c, s, d, 0)), expected) << c << s << d;
                EXPECT_EQ(Int32At(bytes, ScoreOffset(c, s, d, 1)), 1000);
                EXPECT_EQ(Int32At(bytes, ScoreOffset(c, s, d, 4)), 1000);
                ++expected;
            }
        }
    }
    // Stages that are never played keep their defaults.
    EXPECT_EQ(Int32At(bytes, ScoreOffset(3, 6, 3, 0)), 1000);
}

// Steps a screen with no key for `quiet` frames, then presses decide once.
MenuCommand DecideOnFrame(Scene& screen, int frame) {
    for (int i = 1; i < frame; ++i) {
        MenuTest::Frame();
        EXPECT_EQ(screen.Step(), ' ');
    }
    MenuTest::Frame({KEY_INPUT_Z});
    return screen.Step();
}

TEST_F(ResultScreens, ScoreScreenTakesDecideFromItsThirtiethFrame) {
    Score = 2000;
    {
        ResultScreen early(new Score_Menu);
        EXPECT_EQ(DecideOnFrame(early, 29), ' ');
    }
    InitScoreData(*CurrentScoreData);
    ResultScreen screen(new Score_Menu);
    std::filesystem::remove(folder->Path() / "Score.dat");
    EXPECT_EQ(DecideOnFrame(screen, 30), 'E');
    EXPECT_TRUE(Requested(SeCursor));
    EXPECT_EQ(Int32At(ScoreFileBytes(), ScoreOffset(0, 0, 0, 0)), 2000);
}

TEST_F(ResultScreens, NewEntryBlinksThirtyFramesOnThirtyOff) {
    Score = 3000;
    SetTopFive(0, 0, 0, {5000, 4000, 1000, 1000, 1000});
    Score_Menu menu;
    ASSERT_EQ(menu.newRank, 2);
    std::vector<int> shown;
    for (int frame = 0; frame < 120; ++frame) {
        headless::ClearRecords();
        menu.Draw();
        const auto marks = DrawsOf(TextImage[38]);
        if (!marks.empty()) {
            shown.push_back(frame);
            EXPECT_FLOAT_EQ(marks[0].x, 138);
            EXPECT_FLOAT_EQ(marks[0].y, 200 + 37 * 2);
        }
    }
    ASSERT_EQ(shown.size(), 60u);
    EXPECT_EQ(shown[29], 29);
    EXPECT_EQ(shown[30], 60);
}

TEST_F(ResultScreens, NoEntryNoBlink) {
    Score = 10;
    Score_Menu menu;
    menu.Draw();
    EXPECT_TRUE(DrawsOf(TextImage[38]).empty());
    EXPECT_EQ(DrawsOf(TextImage[39]).size(), 1u);
}

TEST_F(ResultScreens, StageClearTakesDecideFromItsFortySeventhFrameAndRecordsTheStage) {
    SelectedCharacter = 3;
    SelectedStage = 1;
    CurrentScoreData->stageFlag[3][1] = 0;
    {
        ResultScreen early(new GameClear_Menu);
        EXPECT_EQ(DecideOnFrame(early, 46), ' ');
    }
    EXPECT_EQ(CurrentScoreData->stageFlag[3][1], 0);
    EXPECT_FALSE(folder->Exists("Score.dat"));
    ResultScreen screen(new GameClear_Menu);
    EXPECT_EQ(DecideOnFrame(screen, 47), 'C');
    EXPECT_TRUE(Requested(SeCursor));
    EXPECT_EQ(CurrentScoreData->stageFlag[3][1], 1);
    const auto bytes = ScoreFileBytes();
    ASSERT_EQ(bytes.size(), 2304u);
    EXPECT_EQ(bytes[2298], 1);
    EXPECT_EQ(bytes[2276], 1);
    EXPECT_EQ(bytes[2278], 0);
}

TEST_F(ResultScreens, StageClearShowsItsWordOverTheBackground) {
    GameClear_Menu menu;
    menu.Draw();
    const auto& draws = headless::Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].handle, MenuBackImage);
    EXPECT_EQ(draws[1].handle, TextImage[24]);
    EXPECT_FLOAT_EQ(draws[1].x, 270);
    EXPECT_FLOAT_EQ(draws[1].y, 320);
    EXPECT_DOUBLE_EQ(draws[1].scale, 1.2);
}

}  // namespace
