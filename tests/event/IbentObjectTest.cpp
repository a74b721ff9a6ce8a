// Event actors made, moved, turned and deleted by a running event's script,
// seen through what the event frame draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "event/Ibent.h"
#include "event/IbentObject.h"
#include "event/IbentSmile.h"
#include "game/GameGlobals.h"
#include "game/scene/EventCalls.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Resources.h"
#include "support/PlayHarness.h"

namespace {

// Event 7 of stage 1, of kind 0 or 1.
std::string ScriptFile(int kind) { return "datas/script/IBentScript1_" + std::to_string(kind) + "_07.nut"; }

// Picks one image's records out of the current list, in drawing order. A handle of 0 or less
// answers empty, so an image that was never loaded does not count as drawn.
std::vector<headless::DrawRecord> DrawsOf(int handle) {
    std::vector<headless::DrawRecord> out;
    if (handle <= 0) return out;
    for (const auto& d : headless::Draws())
        if (d.handle == handle) out.push_back(d);
    return out;
}

// Runs a scripted event inside a play session. A test hands the body of Ibent to StartEvent, calls
// Step once per event frame, then reads the draws or the actor pool. The first Step runs the
// script with frame -1, so the nth one runs it with frame n - 2.
class Actors : public ::testing::Test {
protected:
    PlayHarness play{{.stage = 0, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA}};

    void SetUp() override {
        play.Start();
        play.FinishEvent();  // the data set's opening talk
        // Emptied so that a test's actors get the indexes 0, 1, 2 in the order made, and the Ibent
        // at place 0 is the one StartEvent places.
        for (TaskPool* pool : {IbentPool, TextIbentPool, EnemyPool, BulletPool, IbentObjectPool, WindowEffectPool})
            ClearTaskPool(pool);
        // World point (400, 600) now falls at screen (100, 100), which the expected positions
        // below build on.
        CameraX = 300;
        CameraY = 500;
    }

    // Starts an event whose "Ibent" body is `body` (frame and page are its
    // arguments) without the entry fade, so "Ibent" runs in the next frame
    // with frame -1: by default the event after a boss.
    void StartEvent(const std::string& body, int kind = 1) {
        // Written before the event is placed, so the file is there whenever the event loads it.
        // The 07 in its name is the 7 given to PlaceIbent. A failed ASSERT in this helper leaves
        // the helper, not the test that called it.
        play.Folder().Write(ScriptFile(kind), "function Ibent(frame, page) {\n" + body + "\n}\n");
        ASSERT_TRUE(PlaceIbent(0, 0, 32, kind, 7, 1));
        if (kind == 1)
            ASSERT_TRUE(StartIbentAfterBoss(play.StageNow()));
        else
            PlayHarness::Members<Ibent>(IbentPool).at(0)->Start();
        play.StageNow().ibentRunning = 1;
        IbentMode = 1;
    }
    // One event frame; answers its draws.
    const std::vector<headless::DrawRecord>& Step() {
        // Cleared first so the answer holds this frame alone. The answer refers to the live list,
        // which the next Step empties, so draws needed later must be copied, as DrawsOf does.
        headless::ClearRecords();
        EXPECT_EQ(play.Frame(), ' ');
        EXPECT_EQ(play.StageNow().ibentRunning, 1);
        return headless::Draws();
    }
    std::vector<IbentObject*> Objects() { return PlayHarness::Members<IbentObject>(IbentObjectPool); }
};

TEST_F(Actors, ACharacterShowsItsPoseUntilTheScriptTurnsIt) {
    ASSERT_GT(IbentObjectSheet[0][5], 0);
    StartEvent(
        "if (frame == -1) SetIbentObject(400, 600, 0, 5, -1);\n"
        "if (frame == 0) IbentObjectMuki(0, 7);\n"
        "if (frame == 1) IbentObjectMuki(0, -1);\n");
    // One handle for each of the frames -1, 0 and 1: pose 5, the turn to 7, then pose 5 again,
    // since a muki of -1 falls back to the pose.
    const int expected[] = {IbentObjectSheet[0][5], IbentObjectSheet[0][7], IbentObjectSheet[0][5]};
    for (int handle : expected) {
        Step();
        // Adding both counts shows that a turn replaces the cell and does not draw a second one
        // over it.
        const auto shown = DrawsOf(IbentObjectSheet[0][5]).size() + DrawsOf(IbentObjectSheet[0][7]).size();
        ASSERT_EQ(shown, 1u);
        const auto draws = DrawsOf(handle);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].call, "DrawRotaGraphF");
        EXPECT_FLOAT_EQ(draws[0].x, 100) << "world pixels less the camera";
        EXPECT_FLOAT_EQ(draws[0].y, 100);
        EXPECT_EQ(draws[0].drawMode, DX_DRAWMODE_BILINEAR);
    }
}

// With 8 steps the x offset at step n is 64 * (1 - (1 - n/8)^2), and n runs from 0 to 7: the first
// run gives 0, the second 15, the third 28, the last 63. The full 64 is not reached, so a script
// must not count on arriving exactly.
TEST_F(Actors, AnEasedMoveStopsOneStepShortAndOnlyWhenRun) {
    StartEvent(
        "if (frame == -1) { SetIbentObject(400, 600, 0, 5, -1); SetIbentObject(400, 600, 0, 6, -1); }\n"
        "if (frame == 0) { IbentObjectSet(0, 64, -32, 8); IbentObjectSet(1, 64, 0, 0); }\n"
        "if (frame >= 0 && frame != 3) IbentObjectrun();\n");
    Step();
    Step();
    IbentObject* walker = Objects().at(0);
    EXPECT_FLOAT_EQ(walker->x, 400) << "the first step stays at the start";
    Step();
    EXPECT_FLOAT_EQ(walker->x, 400 + 64 * (1 - 0.875 * 0.875));
    Step();
    const float held = walker->x;
    Step();
    EXPECT_FLOAT_EQ(walker->x, held) << "a frame without IbentObjectrun moves nothing";
    // Five of these frames finish the move, n = 3 to 7; the other three show that it then stays
    // put.
    for (int i = 0; i < 8; ++i) Step();
    EXPECT_FLOAT_EQ(walker->x, 463);
    EXPECT_FLOAT_EQ(walker->y, 600 - 32 * 63.0f / 64);
    EXPECT_EQ(walker->easeOn, 0);
    const auto draws = DrawsOf(IbentObjectSheet[0][5]);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(draws[0].x, 163);

    IbentObject* still = Objects().at(1);
    EXPECT_EQ(still->easeOn, 0) << "a move of 0 steps starts none";
    EXPECT_FLOAT_EQ(still->x, 400);
    EXPECT_FLOAT_EQ(still->y, 600);
}

TEST_F(Actors, ABalloonRisesOpensShowsItsIconAndStaysUntilDeleted) {
    StartEvent(
        "if (frame == -1) SelectIbentObject(0, 400, 600, 2, 10, 0, 1.0, 0.0);\n"
        "else IbentObjectrun();\n");
    // Cell 0 is the balloon itself and icon n is cell n + 1, so the 2 in the script shows cell 3.
    const int balloon = FukidasiImage[0], icon = FukidasiImage[3];
    ASSERT_GT(balloon, 0);
    ASSERT_GT(icon, 0);
    // Each row is the look after that many frames of IbentObjectrun. By the 10th the balloon has
    // risen 70 pixels, by the 15th its height has gone from 16 to 32, and by the 25th its half
    // width has grown from 1.6 to 17.6 and the icon shows.
    struct Look {
        int moves;
        float top, halfWidth, height;
        bool icon;
    } looks[] = {
        {0, 100, 1.6f, 16, false},   {10, 30, 1.6f, 16, false},  {15, 30, 1.6f, 32, false},
        {25, 30, 17.6f, 32, true},   {60, 30, 17.6f, 32, true},
    };
    int moves = 0;
    for (const Look& l : looks) {
        while (moves < l.moves) {
            Step();
            ++moves;
        }
        if (l.moves == 0) Step();  // the frame that makes it
        SCOPED_TRACE(l.moves);
        const auto body = DrawsOf(balloon);
        ASSERT_EQ(body.size(), 1u);
        EXPECT_EQ(body[0].call, "DrawModiGraphF");
        // Two opposite corners fix the quad around screen x 100. Fully open, it spans 82.4 to
        // 117.6 across and 30 to 62 down.
        EXPECT_NEAR(body[0].x, 100 - l.halfWidth, 1e-3);
        EXPECT_NEAR(body[0].y, l.top, 1e-3);
        EXPECT_NEAR(body[0].x2, 100 + l.halfWidth, 1e-3) << "the bottom-right corner";
        EXPECT_NEAR(body[0].y2, l.top + l.height, 1e-3);
        const auto shown = DrawsOf(icon);
        ASSERT_EQ(shown.size(), l.icon ? 1u : 0u);
        if (l.icon) {
            EXPECT_FLOAT_EQ(shown[0].x, 101);
            EXPECT_FLOAT_EQ(shown[0].y, l.top + 17);
        }
    }
    // The balloon keeps its slot and is still drawn after alive drops to 0, so a script that wants
    // it gone has to delete it.
    EXPECT_EQ(Objects().at(0)->alive, 0) << "expired, yet nothing removes it";
    EXPECT_EQ(IbentObjectPool->Count(), 1);
}

// Type 1 takes the row and cell of BulletImage from the script and passes scale and angle on. Type
// 2 takes its BossSheet row and scale, but draws at angle 0 although the script gave 0.7.
TEST_F(Actors, PuppetsDrawShotAndBossImages) {
    StartEvent(
        "if (frame == -1) {\n"
        "  SelectIbentObject(1, 400, 600, 3, 4, 99, 1.5, 0.5);\n"
        "  SelectIbentObject(2, 420, 620, 2, 9, 99, 2.0, 0.7);\n"
        "  SelectIbentObject(3, 420, 620, 0, 0, 0, 1.0, 0.0);\n"
        "}\n");
    const auto& draws = Step();
    EXPECT_EQ(IbentObjectPool->Count(), 2) << "type 3 makes nothing";
    const auto shot = DrawsOf(BulletImage[3][4]);
    ASSERT_EQ(shot.size(), 1u);
    EXPECT_DOUBLE_EQ(shot[0].scale, 1.5);
    EXPECT_NEAR(shot[0].angle, 0.5, 1e-6);
    const auto boss = DrawsOf(BossSheet[2][5]);
    ASSERT_EQ(boss.size(), 1u) << "a boss puppet shows cell 5 of its row, not its pose";
    EXPECT_DOUBLE_EQ(boss[0].scale, 2.0);
    EXPECT_DOUBLE_EQ(boss[0].angle, 0);
    EXPECT_FLOAT_EQ(boss[0].x, 120);
    (void)draws;
}

TEST_F(Actors, IndexesFollowTheListAsActorsAreDeleted) {
    StartEvent(
        "if (frame == -1) for (local i = 0; i < 3; i++) SetIbentObject(100 * i, 0, 0, i, -1);\n"
        "if (frame == 0) { IbentObjectDelete(0); IbentObjectDelete(5); IbentObjectDelete(-1); }\n"
        "if (frame == 1) IbentObjectMuki(0, 9);\n"
        "if (frame == 2) { IbentObjectDeleteAll(); for (local i = 0; i < 21; i++) SetIbentObject(0, 0, 0, 0, -1); }\n");
    Step();
    ASSERT_EQ(Objects().size(), 3u);
    // Kept by pointer, since the deletion moves its index from 1 to 0 while the object itself
    // stays in place.
    IbentObject* second = Objects()[1];
    Step();
    ASSERT_EQ(Objects().size(), 2u) << "out-of-range indexes delete nothing";
    EXPECT_EQ(Objects()[0], second);
    Step();
    EXPECT_EQ(second->muki, 9) << "the former second actor is index 0";
    std::vector<MakeRecord> made;
    static std::vector<MakeRecord>* sink;
    sink = &made;
    MakeRecorder = [](const MakeRecord& r) { sink->push_back(r); };
    Step();
    // Unhooked before made goes out of scope, as a later maker would write through a dead pointer.
    // It comes ahead of the ASSERT, which can leave the test early.
    MakeRecorder = nullptr;
    EXPECT_EQ(Objects().size(), 20u) << "the pool holds 20";
    ASSERT_EQ(made.size(), 21u) << "each maker reports before it takes a slot";
    EXPECT_STREQ(made[20].maker, "IbentObject");
    EXPECT_EQ(made[20].param, -1) << "the cell shown";
}

TEST_F(Actors, CellsOutsideTheirTablesDrawNothing) {
    // Every script call is honoured; only what lies outside an image table is skipped.
    StartEvent(
        "if (frame == -1) {\n"
        "  SetIbentObject(400, 600, 2, 0, -1);\n"    // no third sheet row
        "  SetIbentObject(400, 600, -1, 0, -1);\n"
        "  SetIbentObject(400, 600, 0, 32, -1);\n"   // a pose past the row
        "  SetIbentObject(400, 600, 0, 0, 40);\n"
        "  SetIbentObject(400, 600, 0, 0, -2);\n"
        "  SelectIbentObject(1, 400, 600, 20, 0, 0, 1.0, 0.0);\n"
        "  SelectIbentObject(1, 400, 600, 0, 10, 0, 1.0, 0.0);\n"
        "  SelectIbentObject(1, 400, 600, -1, -1, 0, 1.0, 0.0);\n"
        "  SelectIbentObject(2, 400, 600, 9, 0, 0, 1.0, 0.0);\n"
        "  SelectIbentObject(2, 400, 600, 0, 0, 0, 1.0, 0.0);\n"
        "  SelectIbentObject(0, 400, 600, 5, 10, 0, 1.0, 0.0);\n"  // an icon past the five
        "}\n"
        "if (frame == 0) IbentObjectMuki(9, -1);\n"  // a boss puppet showing its pose
        "IbentObjectrun();\n");
    Step();
    // The balloon test sees the icon after 25 moves, so by now a wrongly chosen icon would be on
    // screen.
    for (int i = 0; i < 30; ++i) Step();
    // An actor with a bad cell still takes a slot and an index. Counting from 0, the boss puppet
    // of row 0 is therefore index 9, the one the script turns.
    ASSERT_EQ(IbentObjectPool->Count(), 11);
    // A cell past its row would be the first of the next row if it were drawn.
    std::vector<int> actorImages(std::begin(FukidasiImage), std::end(FukidasiImage));
    for (const auto& row : IbentObjectSheet) actorImages.insert(actorImages.end(), std::begin(row), std::end(row));
    for (const auto& row : BulletImage) actorImages.insert(actorImages.end(), std::begin(row), std::end(row));
    for (const auto& row : BossSheet) actorImages.insert(actorImages.end(), std::begin(row), std::end(row));
    // Gathers the last frame's draws from any of the four tables, so a neighbouring cell picked by
    // mistake is caught too.
    std::vector<int> drawn;
    for (const auto& d : headless::Draws())
        if (d.handle > 0 && std::find(actorImages.begin(), actorImages.end(), d.handle) != actorImages.end())
            drawn.push_back(d.handle);
    EXPECT_EQ(drawn, std::vector<int>{FukidasiImage[0]}) << "only the balloon's own image";
}

TEST_F(Actors, ASmileLeftByABossComesFirstAndIgnoresMovesAndTurns) {
    // Made during the battle: unmoved and unseen until the event runs the actors.
    std::vector<MakeRecord> made;
    static std::vector<MakeRecord>* sink;
    sink = &made;
    MakeRecorder = [](const MakeRecord& r) { sink->push_back(r); };
    ASSERT_TRUE(CreateIbentSmile(624, 848));
    MakeRecorder = nullptr;
    ASSERT_EQ(made.size(), 1u);
    EXPECT_STREQ(made[0].maker, "IbentSmile");
    EXPECT_FLOAT_EQ(made[0].x, 624);
    EXPECT_FLOAT_EQ(made[0].y, 848);

    headless::ClearRecords();
    play.Run(5);
    // This pool mixes smiles with script actors, so it is read as CMover, and the casts below rest
    // on knowing which index holds which type.
    CMover* smile = PlayHarness::Members(IbentObjectPool).at(0);
    EXPECT_EQ(smile->frame, 0);
    EXPECT_TRUE(DrawsOf(StageEffectImage[2]).empty());

    StartEvent(
        "if (frame == -1) SetIbentObject(400, 600, 0, 5, -1);\n"
        "if (frame == 0) { IbentObjectSet(0, 100, 100, 4); IbentObjectMuki(0, 3); IbentObjectMuki(1, 7); }\n"
        "if (frame >= 0) IbentObjectrun();\n");
    Step();
    ASSERT_EQ(IbentObjectPool->Count(), 2);
    // A copy, because the next Step changes the smile in place. Script frame -1 has no
    // IbentObjectrun, so the smile's first move comes with that next Step.
    const IbentSmile before = *static_cast<IbentSmile*>(smile);
    Step();
    auto* s = static_cast<IbentSmile*>(smile);
    EXPECT_EQ(s->frame, 1);
    EXPECT_FLOAT_EQ(s->drawX, before.drawX) << "the move went nowhere";
    EXPECT_FLOAT_EQ(s->drawY, before.drawY - 4) << "only its own rise";
    EXPECT_FLOAT_EQ(s->x, 624);
    EXPECT_EQ(s->life, 100);
    EXPECT_EQ(PlayHarness::Members(IbentObjectPool).at(1)->x, 400) << "the script's actor is index 1";
    EXPECT_EQ(static_cast<IbentObject*>(PlayHarness::Members(IbentObjectPool).at(1))->muki, 7);

    // It rises 40 pixels and widens; this stage never loaded its second image.
    for (int i = 0; i < 25; ++i) Step();
    // The smile's place is (624 - 300, 848 - 500) = (324, 348) on screen. After the rise of 40 its
    // quad spans 308 to 340 across and starts at 292.
    const auto body = DrawsOf(StageEffectImage[2]);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_NEAR(body[0].x, 324 - 16, 1e-3);
    EXPECT_NEAR(body[0].y, 348 - 40 - 16, 1e-3);
    EXPECT_NEAR(body[0].x2, 324 + 16, 1e-3);
    // The script's actor is drawn with DrawRotaGraphF and adds nothing here, so a total of 1
    // leaves no room for the smile's second image.
    int quads = 0;
    for (const auto& d : headless::Draws()) quads += d.call == "DrawModiGraphF";
    EXPECT_EQ(quads, 1);
}

TEST_F(Actors, TheEventsEndDeletesEveryActor) {
    StartEvent("if (frame == -1) { SetIbentObject(400, 600, 0, 5, -1); SelectIbentObject(0, 0, 0, 1, 5, 0, 1, 0); }",
               0);
    Step();
    ASSERT_EQ(IbentObjectPool->Count(), 2);
    // Not done with Step, which expects ibentRunning to be 1 after its frame.
    play.FinishEvent();
    EXPECT_EQ(IbentObjectPool->Count(), 0);
}

}  // namespace
