// The event actors of the data set's story scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "event/IbentObject.h"
#include "event/IbentScript.h"
#include "event/IbentSmile.h"
#include "event/IbentText.h"
#include "game/GameGlobals.h"
#include "game/task/PlayPools.h"
#include "platform/Headless.h"
#include "shell/Resources.h"
#include "support/PlayHarness.h"

namespace {

// A handle of zero or below matches nothing, so an image that failed to load gives an empty list
// instead of picking up records that carry no image.
std::vector<headless::DrawRecord> DrawsOf(int handle) {
    std::vector<headless::DrawRecord> out;
    for (const auto& d : headless::Draws())
        if (handle > 0 && d.handle == handle) out.push_back(d);
    return out;
}

// Each opening walks a character in from the side, turns it to the player,
// puts a balloon over it, and on the second page changes the balloon and
// walks it off up the room.
TEST(DataSetActors, EachOpeningWalksACharacterInAndGivesItABalloon) {
    struct Opening {
        int stage;
        // Positive walks go right, negative ones left: stage 0 goes from x to x + 160, stage 1
        // from x to x - 160.
        float walk;  // signed distance of the walk in
        int standCell, firstIcon, secondIcon;
    } openings[] = {{0, 160, 13, 0, 3}, {1, -160, 21, 2, 3}};
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.stage);
        PlayHarness play({.stage = o.stage, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA});
        play.Start();
        play.Run(31 + 30);  // the fade, then half the walk
        ASSERT_EQ(play.StageNow().ibentRunning, 1);
        ASSERT_EQ(IbentObjectPool->Count(), 1);
        IbentObject* walker = PlayHarness::Members<IbentObject>(IbentObjectPool)[0];
        // The walker is already halfway when it is first seen, so the start has to come from its
        // easing data and not from its present x.
        const float startX = walker->easeFromX;
        EXPECT_EQ(IbentStatus, 0) << "no page turn while it walks";
        // The script still holds the pages here, so this press must be swallowed; if it turned the
        // page, the walk-in would be cut short and the page check further down would be one off.
        play.Frame({.pad = PadDecide});
        EXPECT_EQ(play.StageNow().pageBuffer->page, 0);

        play.Run(90);
        ASSERT_EQ(IbentObjectPool->Count(), 2);
        // The walk is over by now. A muki of -1 goes with the single standing cell checked below,
        // while values from 0 up are walking directions.
        EXPECT_NEAR(walker->x - startX, o.walk, 0.1);
        EXPECT_EQ(walker->muki, -1);
        // The pool holds actors of several types in order of creation: the walker is member 0 and
        // the balloon, made later, member 1. The cast proves the type before row is read.
        auto* balloon = dynamic_cast<FukidasiEffect*>(PlayHarness::Members(IbentObjectPool)[1]);
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->row, o.firstIcon);
        // Old records are dropped so that the sizes checked below count the draws of a single
        // frame.
        headless::ClearRecords();
        play.Frame();
        const auto figure = DrawsOf(IbentObjectSheet[0][o.standCell]);
        ASSERT_EQ(figure.size(), 1u) << "standing, facing the player";
        const auto body = DrawsOf(FukidasiImage[0]);
        ASSERT_EQ(body.size(), 1u);
        // The balloon is recorded by its corners, so its middle is the mean of x and x2; the
        // figure's x is compared with that directly.
        EXPECT_NEAR((body[0].x + body[0].x2) / 2, figure[0].x, 1) << "over the character";
        // The balloon's lower edge has to lie between 8 and 32 pixels above the figure's point,
        // close enough to belong to it without covering it.
        EXPECT_LT(body[0].y2, figure[0].y - 8);
        EXPECT_GT(body[0].y2, figure[0].y - 32);
        // Image 0 is the balloon's body and the icons follow it, so row 2 is looked up as image 3.
        EXPECT_EQ(DrawsOf(FukidasiImage[1 + o.firstIcon]).size(), 1u);

        play.Frame({.pad = PadDecide});
        ASSERT_EQ(play.StageNow().pageBuffer->page, 1);
        play.Run(40);
        // The balloon is fetched again because the second page may have put another object in its
        // place; the old pointer must not be used after the page turn. at() throws if the member
        // is gone.
        balloon = dynamic_cast<FukidasiEffect*>(PlayHarness::Members(IbentObjectPool).at(1));
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->row, o.secondIcon);
        const float y = walker->y;
        play.Run(60);
        EXPECT_EQ(IbentObjectPool->Count(), 1) << "the balloon goes as it walks off";
        EXPECT_LT(walker->y, y - 100);
        EXPECT_GE(walker->muki, 0);
        EXPECT_LT(walker->muki, 4) << "walking up";
        play.FinishEvent();
        EXPECT_EQ(IbentObjectPool->Count(), 0);
    }
}

// The boss talks put a "!" over the boss as it stops; the talk after a boss
// first clears what the boss left, so its own light is actor 0.
TEST(DataSetActors, BossScriptsUseBalloonsAndTheTalkAfterClearsTheSmiles) {
    PlayHarness play({.stage = 0, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    for (int stage = 1; stage <= 2; ++stage)
        for (int number = 1; number <= 4; ++number) {
            SCOPED_TRACE(stage * 10 + number);
            ClearTaskPool(IbentObjectPool);
            {
                // The scripts are run directly, outside any event. The arguments are stage (from
                // 1), kind and number; kind 0 is the talk before the boss and kind 1 the one
                // after.
                IbentScript intro(stage, 0, number);
                intro.CallIbentStart();
                // The calls keep the order of a real event: start, frame -1 of page 0, then page 1
                // counted from frame 0, then the end.
                intro.CallIbent(-1, 0);
                for (int f = 0; f <= 40; ++f) intro.CallIbent(f, 1);
                const auto actors = PlayHarness::Members(IbentObjectPool);
                ASSERT_EQ(actors.size(), 1u);
                auto* balloon = dynamic_cast<FukidasiEffect*>(actors[0]);
                ASSERT_NE(balloon, nullptr);
                EXPECT_EQ(balloon->row, 2);
                intro.CallIbentEnd();
            }
            ClearTaskPool(IbentObjectPool);
            // Three leftovers stand in for what a boss leaves. CallIbentStart must remove them, or
            // the actor made by the first call would come fourth in the pool.
            for (int i = 0; i < 3; ++i) ASSERT_TRUE(CreateIbentSmile(624, 848));
            IbentScript after(stage, 1, number);
            after.CallIbentStart();
            EXPECT_EQ(IbentObjectPool->Count(), 0);
            after.CallIbent(-1, 0);
            const auto actors = PlayHarness::Members(IbentObjectPool);
            ASSERT_EQ(actors.size(), 1u);
            EXPECT_NE(dynamic_cast<IbentObject*>(actors[0]), nullptr);
            after.CallIbentEnd();
        }
}

}  // namespace
