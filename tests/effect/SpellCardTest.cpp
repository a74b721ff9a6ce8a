// The phase title and the bonus tally in a running story game.
#include <cstring>

#include "EffectPlay.h"
#include "game/effect/ScorePlusEffect.h"
#include "game/effect/SpellCardTitle.h"
#include "game/effect/Torime.h"
#include "game/task/PlayPools.h"
#include "shell/Resources.h"

namespace {

class SpellCardTest : public EffectPlay {
protected:
    void SetUp() override {
        EffectPlay::SetUp();
        StartIn(0, 42);
    }

    ScorePlusEffect* Tally() {
        auto members = PlayHarness::Members<ScorePlusEffect>(SpellCardPool);
        return members.empty() ? nullptr : members[0];
    }

    ScorePlusEffect* MakeTally(int spell, int graze, int special, int percent) {
        SpellBonus = spell;
        GrazeBonus = graze;
        SpecialBonus = special;
        CreateScorePlusEffect(ScorePlusX, ScorePlusY, percent);
        return Tally();
    }

    // A title's draw, told from the status display's bars by its image.
    static bool TitleDraw(const headless::DrawRecord& d) {
        if (d.call != "DrawModiGraphF") return false;
        for (const auto& set : SpellCardImage)
            for (int image : set)
                if (image == d.handle) return true;
        return false;
    }
};

TEST_F(SpellCardTest, TheTitleZoomsInRisesAndStays) {
    CreateSpellCardTitle(2, 1);
    ASSERT_EQ(MadeBy("SpellCardTitle").size(), 1u);
    EXPECT_EQ(MadeBy("SpellCardTitle")[0].A, 2);
    EXPECT_EQ(MadeBy("SpellCardTitle")[0].B, 1);
    for (int k = 1; k <= 400; ++k) {
        Step();
        const auto draws = DrawsOf(SpellCardImage[2][1]);
        ASSERT_EQ(draws.size(), 1u) << k;
        const auto& d = draws[0];  // top-left and bottom-right corners
        const double zoom = 5 - 0.08 * std::min(k, 50);
        const double top = 290 - 8 * std::clamp(k - 70, 0, 35);
        EXPECT_NEAR(d.x, 640 - 360 * zoom, 1e-3) << k;
        EXPECT_NEAR(d.y, top, 1e-3) << k;
        EXPECT_NEAR(d.x2, 640, 1e-3);
        EXPECT_NEAR(d.y2, top + 80 * zoom, 1e-3) << k;
    }
    // At full size, right-aligned on the screen's edge, 10 pixels from the top.
    EXPECT_EQ(SpellCardPool->Count(), 1);
}

TEST_F(SpellCardTest, TheTitleIsDrawnOverEverything) {
    CreateSpellCardTitle(0, 0);
    Step();
    const auto& draws = headless::Draws();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().handle, SpellCardImage[0][0]);
}

TEST_F(SpellCardTest, ATitleOutsideItsTableOrAFullPoolShowsNothing) {
    struct Case {
        int set, index;
    } cases[] = {{-1, 0}, {4, 0}, {0, -1}, {0, 10}, {1, 9}};
    for (const Case& c : cases) CreateSpellCardTitle(c.set, c.index);
    Step();
    for (const auto& d : headless::Draws()) EXPECT_FALSE(TitleDraw(d));
    EXPECT_EQ(SpellCardPool->Count(), 5);

    while (!SpellCardPool->Full()) CreateSpellCardTitle(0, 0);
    Made().clear();
    CreateSpellCardTitle(0, 1);
    EXPECT_EQ(MadeBy("SpellCardTitle").size(), 1u) << "reported, not made";
    EXPECT_EQ(SpellCardPool->Count(), 10);
}

// A cell a stage never loads, or one freed with the stage played before,
// draws nothing and never an image of the stage now loaded.
TEST_F(SpellCardTest, CellsTheStageDidNotLoadDrawNothing) {
    StartIn(1, 32);  // the second stage after the first: stage 1 loads no Torime image
    CreateTorime(15, 6);
    Step();
    EXPECT_EQ(EffectPool->Count(), 1);
    for (const auto& d : headless::Draws()) EXPECT_FALSE(d.call == "DrawRotaGraphF" && d.scale > 10);

    StartIn(0, 42);  // and the first after the second: title (1, 3) is the second stage's
    CreateSpellCardTitle(1, 3);
    CreateSpellCardTitle(3, 3);  // loaded by both stages: drawn
    Step();
    int titles = 0;
    for (const auto& d : headless::Draws()) titles += TitleDraw(d);
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(DrawsOf(SpellCardImage[3][3]).size(), 1u);
}

struct TallyCase {
    int spell, graze, special, percent;
    int paid;
    int payFrames;  // frames in which Score rose
};

TEST_F(SpellCardTest, TheTallySlidesInFoldsMultipliesPaysHoldsAndSlidesOut) {
    const TallyCase cases[] = {
        {12000, 6000, 0, 50, 9000, 9},
        {4000, 600, 0, 0, 0, 0},  // the phase ran out of time
        {1000, 0, 0, 100, 1000, 1},
        {1001, 0, 0, 100, 1001, 2},
        {4000, 600, 200, 75, 3600, 4},
    };
    for (const TallyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.spell) + "+" + std::to_string(c.graze) + "+" + std::to_string(c.special) +
                     " at " + std::to_string(c.percent));
        ClearTaskPool(SpellCardPool);
        const int scoreBefore = Score;
        ScorePlusEffect* t = MakeTally(c.spell, c.graze, c.special, c.percent);
        ASSERT_NE(t, nullptr);
        // Line by line, each in 31 frames, to 8.3 pixels left of x.
        for (int line = 0; line < 4; ++line) {
            for (int k = 0; k < 31; ++k) {
                Step();
                for (int other = line + 1; other < 4; ++other) ASSERT_EQ(t->lineOffset[other], 250);
            }
            EXPECT_NEAR(t->lineOffset[line], -250.0 / 30, 1e-3) << line;
        }
        EXPECT_EQ(t->linesIn, 0);
        Step();
        EXPECT_EQ(t->linesIn, 1);
        EXPECT_EQ(t->total, c.spell);
        // One pool folds in per frame, then the multiplier and the payments.
        const int folds = (c.graze > 0) + (c.special > 0);
        for (int f = 0; f < folds; ++f) Step();
        EXPECT_EQ(t->total, c.spell + c.graze + c.special);
        EXPECT_EQ(Score, scoreBefore);
        int payFrames = 0, frames = 0;
        do {
            const int last = Score;
            Step();
            payFrames += Score != last;
            ASSERT_LT(++frames, 100);
        } while (t->hold <= 1);
        EXPECT_EQ(payFrames, c.payFrames);
        EXPECT_EQ(Score - scoreBefore, c.paid);
        EXPECT_EQ(t->total, 0);
        // The lines stay for 79 more frames, then slide out one after another.
        for (int k = 0; k < 79; ++k) {
            ASSERT_NEAR(t->lineOffset[0], -250.0 / 30, 1e-3) << k;
            Step();
        }
        EXPECT_EQ(t->linesIn, 0);
        int out = 0;
        while (Tally()) {
            Step();
            ASSERT_LT(++out, 200);
        }
        EXPECT_NEAR(out, 4 * 31 + 1, 4);
        EXPECT_EQ(Score - scoreBefore, c.paid) << "and pays nothing more as it goes";
    }
}

TEST_F(SpellCardTest, TheTallyShowsItsLinesAsTheyChange) {
    MakeTally(12000, 6000, 0, 41);
    for (int k = 0; k < 126; ++k) Step();  // in, and the graze folded
    // The tally's eight texts are the frame's last.
    auto texts = TextDraws();
    ASSERT_GE(texts.size(), 8u);
    texts.erase(texts.begin(), texts.end() - 8);
    const char* expected[8] = {"SPELL BONUS", "     18000", "TIME BONUS", "\x81\x7E\x81\x40    0.41",
                               "SPECIAL BONUS", "         0", "GRAZE BONUS", "      6000"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(texts[i].text, expected[i]) << i;
    // Line i stands 15 pixels above line i - 1; values 140 pixels right of the label.
    EXPECT_EQ(texts[0].x, static_cast<int>(410 - 250.0f / 30));
    EXPECT_EQ(texts[0].y, 435);
    EXPECT_EQ(texts[1].x, static_cast<int>(410 - 250.0f / 30 + 140));
    EXPECT_EQ(texts[6].y, 435 - 45);
    Step();
    texts = TextDraws();
    EXPECT_EQ(texts[texts.size() - 7].text, "      6380");  // 7380 after the multiplier, 1000 of it paid
}

TEST_F(SpellCardTest, ATallyClearedBeforeItHasPaidPaysTheRestAtOnce) {
    struct Case {
        int framesBefore;  // into the tally when a phase end clears it
        const char* when;
    } cases[] = {{0, "at once"}, {60, "sliding in"}, {125, "lines in"}, {126, "graze folded"},
                 {130, "four paid"}, {200, "all paid"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        const int scoreBefore = Score;
        MakeTally(12000, 6000, 0, 50);
        for (int k = 0; k < c.framesBefore; ++k) Step();
        ClearTaskPool(SpellCardPool);
        EXPECT_EQ(Score - scoreBefore, 9000);
        Step();
        EXPECT_EQ(Score - scoreBefore, 9000);
    }
}

// However early a clear comes, it settles what the whole tally would have
// paid, and never less than nothing: a damaged table's hit points may make
// the spell bonus negative or huge.
TEST_F(SpellCardTest, AClearedTallyPaysWhatItsWholeRunWouldHave) {
    const TallyCase cases[] = {
        {-5000, 0, 0, 100, 0, 0},
        {-5000, 3000, 0, 75, 0, 0},
        {-5000, 6000, 0, 100, 1000, 1},
        {2147483647, 2147483647, 0, 50, 1073741823, 0},
    };
    for (const TallyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.spell) + "+" + std::to_string(c.graze) + " at " + std::to_string(c.percent));
        for (int framesBefore : {0, 60, 125, 126, 127, 400}) {
            SCOPED_TRACE(framesBefore);
            ClearTaskPool(SpellCardPool);
            Score = 0;
            MakeTally(c.spell, c.graze, c.special, c.percent);
            for (int k = 0; k < framesBefore; ++k) Step();
            ClearTaskPool(SpellCardPool);
            EXPECT_EQ(Score, c.paid);
        }
    }
}

TEST_F(SpellCardTest, ARoomChangePaysTheRestAndTheEndOfPlayNothing) {
    int scoreBefore = Score;
    MakeTally(8000, 0, 0, 100);
    for (int k = 0; k < 130; ++k) Step();
    ASSERT_GT(Score, scoreBefore);
    ASSERT_LT(Score, scoreBefore + 8000);
    play->StageNow().ChangeRoom(32);
    EXPECT_EQ(SpellCardPool->Count(), 0);
    EXPECT_EQ(Score - scoreBefore, 8000);

    scoreBefore = Score;
    MakeTally(8000, 0, 0, 100);
    for (int k = 0; k < 130; ++k) Step();
    const int paidSoFar = Score - scoreBefore;
    ASSERT_GT(paidSoFar, 0);
    play.reset();  // the play scene goes, with its pools
    EXPECT_EQ(Score - scoreBefore, paidSoFar);
    EXPECT_FALSE(PlayPoolsReleasing);
}

}  // namespace
