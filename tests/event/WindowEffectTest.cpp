// Window effects: the flake spawner, the flakes' life and look, the night,
// and their placement by a room's table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "event/Ibent.h"
#include "event/WindowEffect.h"
#include "game/GameGlobals.h"
#include "game/scene/EventCalls.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Resources.h"
#include "support/PlayHarness.h"

namespace {

// Checks window effects in two ways: by giving their pool single passes, which isolates one
// effect's steps, and by running whole play frames, which also cover drawing and events. The
// fixture starts a stage and then empties the pools, so its tests count just what they make
// themselves. Random values are checked by replaying the same seed through a copy of the draws.
// Makes are counted through a global recorder hook, which a test sets and must clear again. The
// last two tests skip the fixture and judge what the game's own room data places.
constexpr double Pi = std::numbers::pi;

// The second stage: its resource set holds the flake images.
class WindowEffects : public ::testing::Test {
protected:
    PlayHarness play{{.stage = 1, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA}};

    void SetUp() override {
        play.Start();
        play.FinishEvent();
        // Starting the stage fills the pools from the room's data, so they are emptied after the
        // opening event; leftovers would upset the exact counts below.
        for (TaskPool* pool : {IbentPool, TextIbentPool, EnemyPool, BulletPool, WindowEffectPool}) ClearTaskPool(pool);
    }
    // Filters by dynamic_cast and keeps the pool's order, which tests rely on when they take the
    // first flake as the right-hand one.
    template <class T = WindowEffect>
    std::vector<T*> Effects() {
        std::vector<T*> out;
        for (CMover* m : PlayHarness::Members(WindowEffectPool))
            if (auto* t = dynamic_cast<T*>(m)) out.push_back(t);
        return out;
    }
};

struct Flake {
    float x, y;
    double speed, heading;
    int image;
};

// The seven draws of one flake, in their order.
Flake DrawFlake(float centreX) {
    Flake f;
    // The two halves of the sideways offset are the first and the last draw, so each needs its own
    // statement; drawn inside one expression their order would not be fixed.
    const int r1 = std::rand() % 160;
    f.speed = 1.0 + 0.1 * (std::rand() % 30);
    // 85 to 94 degrees: with y growing downward this is nearly straight down, leaning a little to
    // either side.
    f.heading = (85 + std::rand() % 10) * Pi / 180;
    f.image = std::rand() % 3;
    // The fifth value is not used here but has to be consumed, or y and the second half of the
    // offset would come from the wrong draws.
    std::rand();
    f.y = static_cast<float>(-(std::rand() % 40));
    const int r2 = std::rand() % 160;
    // The offset runs from -159 to 159, so a centre of 480 gives 321 to 639 and a centre of 160
    // gives 1 to 319: the two flakes cannot swap halves.
    f.x = centreX + static_cast<float>(r1 - r2);
    return f;
}

TEST_F(WindowEffects, TheSpawnerLetsTwoFlakesFallEveryThirtyFrames) {
    CreateWindowEffect(0, 0, 0, 0, 0);
    ASSERT_EQ(WindowEffectPool->Count(), 1);
    std::srand(11);
    // Declarators run from left to right, so the right flake takes the first seven values and the
    // left one the next seven, as the spawner does.
    const Flake right = DrawFlake(480), left = DrawFlake(160);
    // The same seed again, so that the spawner's pass meets the values just drawn.
    std::srand(11);
    RunTaskPoolPlain(WindowEffectPool);
    const auto flakes = Effects<HalvaneWindowEffect>();
    ASSERT_EQ(flakes.size(), 2u) << "in the first pass after the room is made";
    for (int i = 0; i < 2; ++i) {
        const Flake& want = i == 0 ? right : left;
        const HalvaneWindowEffect& got = *flakes[i];
        // Made during the pass, each has taken its own first step.
        EXPECT_FLOAT_EQ(got.x, static_cast<float>(want.x + std::cos(want.heading) * want.speed)) << i;
        EXPECT_FLOAT_EQ(got.y, static_cast<float>(want.y + std::sin(want.heading) * want.speed)) << i;
        EXPECT_DOUBLE_EQ(got.speed, want.speed);
        EXPECT_DOUBLE_EQ(got.heading, want.heading);
        EXPECT_EQ(got.image, want.image);
    }
    EXPECT_GT(flakes[0]->x, 320) << "one over each half of the view";
    EXPECT_LT(flakes[1]->x, 320);

    // The pass above was frame 0; these 29 are frames 1 to 29 and add nothing, and the one after
    // them is frame 30.
    for (int f = 1; f < 30; ++f) RunTaskPoolPlain(WindowEffectPool);
    EXPECT_EQ(Effects<HalvaneWindowEffect>().size(), 2u);
    RunTaskPoolPlain(WindowEffectPool);
    EXPECT_EQ(Effects<HalvaneWindowEffect>().size(), 4u);
}

TEST_F(WindowEffects, AFlakeGrowsHoldsShrinksAndDies) {
    const double heading = 90 * Pi / 180;
    void* slot = TakeSlot<HalvaneWindowEffect>(WindowEffectPool);
    auto* flake = new (slot) HalvaneWindowEffect(320, 0, heading, 1.0, 0);
    // The same steps in the same float arithmetic.
    float scale = static_cast<float>(heading + 0.25);
    int frames = 0;
    // With this heading the scale starts near 1.82, passes the limit of about 2.157 in four steps,
    // holds near 2.21 through frame 100, then needs about 217 steps of 0.99 to drop below 0.25.
    // The break comes before the count goes up, so frames is the number of steps survived and the
    // next pass removes the flake.
    for (;; ++frames) {
        if (frames > 100)
            scale *= 0.99f;
        else if (frames < 100 && scale < heading * 0.1 + 2)
            scale *= 1.05f;
        if (scale < 0.25f) break;
    }
    EXPECT_GT(frames, 300);
    for (int f = 0; f < frames; ++f) {
        RunTaskPoolPlain(WindowEffectPool);
        ASSERT_EQ(WindowEffectPool->Count(), 1) << f;
        if (f == 5) {
            EXPECT_NEAR(flake->scale, 2.2, 0.06) << "grown in a few frames";
        }
    }
    EXPECT_NEAR(flake->y, frames, 1e-2) << "one pixel a frame, straight down, far below the view";
    RunTaskPoolPlain(WindowEffectPool);
    EXPECT_EQ(WindowEffectPool->Count(), 0);

    // The room's edges: a flake outside them goes at its next step.
    struct Case {
        // The limits lie between 15 and 17 on the left and between 1263 and 1265 on the right and
        // at the bottom. A flake at -500 lives, which matters because flakes start above the view.
        float x, y;
        bool lives;
    } cases[] = {{15, 100, false}, {17, 100, true}, {1263, 100, true}, {1265, 100, false},
                 {600, 1263, true}, {600, 1265, false}, {600, -500, true}};
    for (const Case& c : cases) {
        ClearTaskPool(WindowEffectPool);
        // Speed 0 keeps the flake on the tested point. Heading 0 gives a starting scale of 0.25,
        // which grows to 0.2625 in the first step, so size does not end it here.
        new (TakeSlot<HalvaneWindowEffect>(WindowEffectPool)) HalvaneWindowEffect(c.x, c.y, 0, 0, 0);
        RunTaskPoolPlain(WindowEffectPool);
        EXPECT_EQ(WindowEffectPool->Count(), c.lives ? 1 : 0) << c.x << "," << c.y;
    }
}

TEST_F(WindowEffects, AFlakeFlickersAndSwaysInScreenPixels) {
    // A camera away from zero makes any offset in the drawn position show up.
    CameraX = 200;
    CameraY = 300;
    auto* flake = new (TakeSlot<HalvaneWindowEffect>(WindowEffectPool)) HalvaneWindowEffect(300, 50, 1.5, 1.0, 2);
    ASSERT_GT(StageEffectImage[3], 0);
    for (int f = 0; f < 40; ++f) {
        RunTaskPoolPlain(WindowEffectPool);
        headless::ClearRecords();
        flake->Draw();
        // A plain box drawn straight after the flake records the blend mode that Draw left behind.
        DrawBox(0, 0, 1, 1, ColorWhite, TRUE);
        const auto& d = headless::Draws();
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(d[0].handle, StageEffectImage[3]);
        // The angle advances one degree a frame, so the sway reaches 3 pixels to each side and
        // repeats after 360 frames.
        EXPECT_NEAR(d[0].x, flake->x + 3 * std::cos(flake->frame % 360 * Pi / 180), 1e-3) << "no camera offset";
        EXPECT_FLOAT_EQ(d[0].y, flake->y);
        EXPECT_NEAR(d[0].scale, flake->scale + flake->wobble, 1e-6);
        EXPECT_EQ(d[0].blendMode, DX_BLENDMODE_ALPHA);
        EXPECT_GE(d[0].blendParam, 30);
        EXPECT_LT(d[0].blendParam, 70);
        EXPECT_EQ(d[1].blendMode, DX_BLENDMODE_NOBLEND) << "blending is off again";
    }
}

TEST_F(WindowEffects, NightsDarkenTheViewOnceEachAndOtherTypesMakeNothing) {
    std::vector<MakeRecord> made;
    // The recorder lambda captures nothing; a static pointer lets it reach the local list all the
    // same.
    static std::vector<MakeRecord>* sink;
    sink = &made;
    MakeRecorder = [](const MakeRecord& r) { sink->push_back(r); };
    CreateWindowEffect(1, 0, 0, 0, 0);
    CreateWindowEffect(1, 0, 0, 0, 0);
    CreateWindowEffect(2, 0, 0, 0, 0);
    CreateWindowEffect(-1, 0, 0, 0, 0);
    // The hook is cleared before the list it writes to goes out of scope.
    MakeRecorder = nullptr;
    ASSERT_EQ(made.size(), 2u) << "only the kinds there are report";
    EXPECT_STREQ(made[0].maker, "NightEffect");
    EXPECT_EQ(made[0].type, 1);
    EXPECT_EQ(Effects<NightEffect>().size(), 2u);
    EXPECT_EQ(WindowEffectPool->Count(), 2);

    headless::ClearRecords();
    play.Frame();
    std::vector<int> nights;
    for (const auto& d : headless::Draws())
        if (d.call == "DrawBox" && d.x == 0 && d.y == 0 && d.x2 == 640 && d.y2 == 480 && d.fill)
            nights.push_back(d.blendParam);
    // Two nights give two full-view boxes, so their darkening adds up instead of merging into one.
    EXPECT_EQ(nights, (std::vector<int>{125, 125}));
}

TEST_F(WindowEffects, ANearlyFullPoolTakesOnlyTheFirstFlakeOfAPair) {
    CreateWindowEffect(0, 0, 0, 0, 0);
    while (WindowEffectPool->FreeCount() > 1) CreateWindowEffect(1, 0, 0, 0, 0);
    // The spawner and the nights hold all slots but one, so the first flake of the pair takes the
    // last slot and the second finds none.
    RunTaskPoolPlain(WindowEffectPool);
    const auto flakes = Effects<HalvaneWindowEffect>();
    ASSERT_EQ(flakes.size(), 1u);
    EXPECT_GT(flakes[0]->x, 320) << "the right-hand flake comes first";
    EXPECT_TRUE(WindowEffectPool->Full());
}

TEST_F(WindowEffects, ARoomsTablePlacesItsEffectsAndTheyRunThroughPlayAndEvents) {
    // The start room (row 3 of column 2) with a second entry's rows: the
    // opening is not placed again, the effects are.
    play.Folder().Write("datas/ibentdata/StageIbentData2_2.csv",
                        "x,y,size,kind,number\nnote\n/\n/\n/\n"
                        "592,592,64,0,0\n0,0,0,3,0\n10,20,0,3,1\n0,0,0,3,2\n0,0,0,3,1\n/\n/\n");
    // Of the five rows, the kind 0 row places no event. The kind 3 rows pick the effect by number:
    // 0 is the spawner, 1 a night, and 2 makes nothing, which leaves three effects.
    play.StageNow().LoadIbentData();
    EXPECT_EQ(IbentPool->Count(), 0);
    ASSERT_EQ(WindowEffectPool->Count(), 3);
    EXPECT_EQ(Effects<HalvaneWindowEffectCreate>().size(), 1u);
    EXPECT_EQ(Effects<NightEffect>().size(), 2u);
    EXPECT_FLOAT_EQ(Effects<NightEffect>()[0]->x, 10) << "the row's point, unchanged";

    std::vector<MakeRecord> made;
    static std::vector<MakeRecord>* sink;
    sink = &made;
    MakeRecorder = [](const MakeRecord& r) { sink->push_back(r); };
    play.Run(61);
    EXPECT_EQ(made.size(), 6u) << "frames 0, 30 and 60 of normal play";

    // An event frame gives the pool its pass and draws it.
    play.Folder().Write("datas/script/IBentScript2_0_09.nut", "function Ibent(frame, page) {}\n");
    ASSERT_TRUE(PlaceIbent(0, 0, 32, 0, 9, 2));
    PlayHarness::Members<Ibent>(IbentPool).at(0)->Start();
    play.StageNow().ibentRunning = 1;
    IbentMode = 1;
    // Frames 61 to 90 run with the event on; the spawner's next pair is due at frame 90, which
    // takes the makes from six to eight.
    play.Run(30);
    EXPECT_EQ(play.StageNow().ibentRunning, 1);
    EXPECT_EQ(made.size(), 8u);
    MakeRecorder = nullptr;
    headless::ClearRecords();
    play.Frame();
    int flakesDrawn = 0, nightsDrawn = 0;
    for (const auto& d : headless::Draws()) {
        flakesDrawn += d.handle == StageEffectImage[1] || d.handle == StageEffectImage[2] ||
                       d.handle == StageEffectImage[3];
        nightsDrawn += d.call == "DrawBox" && d.blendParam == 125;
    }
    // One draw for each living flake: none is skipped during the event and none is drawn twice.
    EXPECT_EQ(flakesDrawn, static_cast<int>(Effects<HalvaneWindowEffect>().size()));
    EXPECT_GT(flakesDrawn, 2);
    EXPECT_EQ(nightsDrawn, 2);
}

TEST(DataSetWindowEffects, FlakesRunTheirLifeInTheSecondStagesFirstRoom) {
    PlayHarness play({.stage = 1, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA});
    std::vector<MakeRecord> made;
    static std::vector<MakeRecord>* sink;
    sink = &made;
    // Set before Start, so flakes made during the opening are counted as well.
    MakeRecorder = [](const MakeRecord& r) { sink->push_back(r); };
    play.Start();
    play.FinishEvent();
    int mostAlive = 0;
    for (int f = 0; f < 900; ++f) {
        play.Frame();
        int alive = 0;
        ForEachTask<CMover>(WindowEffectPool, [&](CMover* m) { alive += dynamic_cast<HalvaneWindowEffect*>(m) != nullptr; });
        mostAlive = std::max(mostAlive, alive);
    }
    MakeRecorder = nullptr;
    int flakesMade = 0;
    for (const MakeRecord& r : made) flakesMade += std::string(r.maker) == "HalvaneWindowEffect";
    // 900 frames at one pair every 30 make 60 flakes; the ones beyond that come from before the
    // loop.
    EXPECT_GT(flakesMade, 60);
    EXPECT_GT(mostAlive, 10);
    // A life of a little over 300 frames spans about eleven pairs, so some 22 flakes are alive at
    // once, well under half of those made.
    EXPECT_LT(mostAlive, flakesMade / 2) << "flakes die as new ones fall";
    EXPECT_FALSE(WindowEffectPool->Full());
}

TEST(DataSetWindowEffects, TheFirstStageHasANightRoomOnTheWayToItsThirdBoss) {
    PlayHarness play({.stage = 0, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    play.FinishEvent();
    EXPECT_EQ(WindowEffectPool->Count(), 0) << "the first room is plain";
    ClearTaskPool(IbentPool);
    // The row is set by hand and the table loaded directly, so no room change has to be played
    // through.
    play.StageNow().roomRow = 3;  // room 42
    play.StageNow().LoadIbentData();
    ASSERT_EQ(WindowEffectPool->Count(), 1);
    EXPECT_NE(dynamic_cast<NightEffect*>(PlayHarness::Members(WindowEffectPool).at(0)), nullptr);
}

}  // namespace
