// The status display over a running game: the bars, the texts and icons,
// the extra lives the score earns, and the third character's mini-map.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/player/MyShip.h"
#include "game/task/PlayPools.h"
#include "platform/Headless.h"
#include "shell/Resources.h"
#include "support/PlayHarness.h"
#include "support/ShotPlay.h"

namespace {

using headless::DrawRecord;

struct Text {
    std::string text;
    float x, y;
    int font;
    bool operator==(const Text&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Text& t) {
    return out << '"' << t.text << "\" at " << t.x << "," << t.y << " font " << t.font;
}

// What one call of the status display draws.
std::vector<DrawRecord> StatusDraws(MyShip* player) {
    headless::ClearRecords();
    player->DrawStatus();
    return headless::Draws();
}

std::vector<Text> Texts(const std::vector<DrawRecord>& draws) {
    std::vector<Text> out;
    for (const DrawRecord& d : draws)
        if (d.call == "DrawFormatStringToHandle") out.push_back({d.text, d.x, d.y, d.handle});
    return out;
}

std::vector<DrawRecord> Of(const std::vector<DrawRecord>& draws, int handle) {
    std::vector<DrawRecord> out;
    for (const DrawRecord& d : draws)
        if (d.handle == handle) out.push_back(d);
    return out;
}

// "残りの魔方陣の数" as the game keeps it.
const std::string CirclesLeft = "\x8E\x63\x82\xE8\x82\xCC\x96\x82\x95\xFB\x90\x77\x82\xCC\x90\x94";

class StatusDisplay : public ::testing::Test {
protected:
    PlayHarness play{{.stage = 0, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA}};

    void SetUp() override {
        play.Start();
        for (TaskPool* pool : {IbentPool, TextIbentPool, EnemyPool, BulletPool}) ClearTaskPool(pool);
        player = PlayHarness::Members<MyShip>(MyShipPool).at(0);
    }
    void TearDown() override {
        PhaseTimer = 0;
        ShotMode = 0;
    }

    MyShip* player = nullptr;
};

TEST_F(StatusDisplay, APlayFrameDrawsItOverThePlayerAndAnEventHidesIt) {
    headless::ClearRecords();
    play.Frame();
    const auto& draws = headless::Draws();
    int sprite = -1, bar = -1;
    for (int i = 0; i < static_cast<int>(draws.size()); ++i) {
        if (draws[i].handle == CharacterSheet[0][player->muki]) sprite = i;
        if (draws[i].call == "DrawGraph" && draws[i].handle == StatusImage[0]) {
            bar = i;
            EXPECT_EQ(draws[i].blendParam, 200);
            EXPECT_FLOAT_EQ(draws[i].x, 0);
            EXPECT_FLOAT_EQ(draws[i].y, 0);
        }
    }
    ASSERT_GE(sprite, 0);
    EXPECT_GT(bar, sprite);

    IbentMode = 1;
    headless::ClearRecords();
    play.Frame();
    IbentMode = 0;
    EXPECT_TRUE(Of(headless::Draws(), StatusImage[0]).empty());
}

// The bars stretch over 132.3 pixels for a full value, no further for more,
// and never draw a mirrored bar for a value below zero.
TEST_F(StatusDisplay, TheBarsWidthsFollowTheirValuesWithinTheirRange) {
    struct Case {
        double hp;
        int lives;
        double jump;
        int hpImage;  // StatusImage index
        float hpRight, jumpRight;
    } cases[] = {
        {1800, 1, 1000, 2, 152.3f, 152.3f}, {900, 2, 500, 2, 86.15f, 86.15f}, {900, 0, 1, 1, 86.15f, 20.1323f},
        {0, 0, 0, 1, 20, 20},               {-30, 0, -455, 1, 20, 20},
        {2700, 1, 1500, 2, 152.3f, 152.3f},  // above full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        player->hp = c.hp;
        player->lives = c.lives;
        player->jumpGauge = c.jump;
        const auto draws = StatusDraws(player);
        const auto hpBar = Of(draws, StatusImage[c.hpImage]);
        const auto jumpBar = Of(draws, StatusImage[3]);
        ASSERT_EQ(hpBar.size(), 1u);
        ASSERT_EQ(jumpBar.size(), 1u);
        EXPECT_TRUE(Of(draws, StatusImage[3 - c.hpImage]).empty());
        EXPECT_EQ(hpBar[0].call, "DrawModiGraphF");
        EXPECT_FLOAT_EQ(hpBar[0].x, 20);
        EXPECT_FLOAT_EQ(hpBar[0].y, 10);
        EXPECT_NEAR(hpBar[0].x2, c.hpRight, 1e-4);
        EXPECT_FLOAT_EQ(hpBar[0].y2, 25);
        EXPECT_FLOAT_EQ(jumpBar[0].y, 30);
        EXPECT_NEAR(jumpBar[0].x2, c.jumpRight, 1e-4);
        EXPECT_FLOAT_EQ(jumpBar[0].y2, 45);
        EXPECT_DOUBLE_EQ(player->hp, c.hp) << "the value is left as it is";
        EXPECT_DOUBLE_EQ(player->jumpGauge, c.jump);
    }
}

TEST_F(StatusDisplay, TextsAndIconsOfTheStoryGameInAndOutOfABossPhase) {
    player->bom = 3;
    player->lives = 2;
    Score = 12345;
    GrazeCount = 67;
    PhaseTimer = 0;
    auto draws = StatusDraws(player);
    EXPECT_EQ(Texts(draws), (std::vector<Text>{{"Bom", 15, 45, FontHandle[1]},
                                               {"Player", 15, 60, FontHandle[1]},
                                               {"SCORE", 390, 450, FontHandle[2]},
                                               {"00012345", 485, 450, FontHandle[2]},
                                               {"GRAZE      67", 160, 10, FontHandle[1]}}));
    const auto bombs = Of(draws, StatusImage[6]), lives = Of(draws, StatusImage[7]);
    ASSERT_EQ(bombs.size(), 3u);
    ASSERT_EQ(lives.size(), 2u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(bombs[i].x, 75.0f + 15 * i);
        EXPECT_FLOAT_EQ(bombs[i].y, 55);
    }
    EXPECT_FLOAT_EQ(lives[1].x, 90);
    EXPECT_FLOAT_EQ(lives[1].y, 70);

    // 90 frames into a two-circle phase: the clear time is half the phase.
    PhaseTimeLimit = 2400;
    PhaseTimer = 2310;
    FlagsTouched = 1;
    const auto texts = Texts(StatusDraws(player));
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[5], (Text{"CLEAR TIME  0:20", 160, 30, FontHandle[1]}));
    EXPECT_EQ(texts[6], (Text{"TIME        0:01", 160, 50, FontHandle[1]}));
    EXPECT_EQ(texts[7], (Text{CirclesLeft + "  1/ 2", 450, 0, FontHandle[1]}));
    for (const DrawRecord& d : draws) {
        if (d.call == "DrawFormatStringToHandle") {
            EXPECT_EQ(d.color, ColorWhite);
        }
    }
}

// One extra life per drawn frame, while the score is above the mark of the
// lives granted so far: story marks grow by a quarter per difficulty, shot
// game marks by a whole.
TEST_F(StatusDisplay, TheScoreEarnsExtraLivesOneAFrame) {
    struct Case {
        int shotMode, nanido, granted, score, wantGranted;
    } cases[] = {
        {0, 1, 0, 62500, 0},     {0, 1, 0, 62501, 1},    {0, 1, 1, 100000, 1},    {0, 1, 1, 100001, 2},
        {0, 0, 0, 50001, 1},     {0, 3, 2, 262500, 2},   {0, 3, 2, 262501, 3},    {1, 3, 0, 400000, 0},
        {1, 3, 0, 400001, 1},    {1, 3, 1, 800001, 2},   {1, 3, 2, 1080001, 3},   {1, 3, 2, 1080000, 2},
        {0, 0, 3, 9999999, 3},   {0, 0, 3, 10000000, 4}, {0, 0, 4, 2000000000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shotMode << " " << c.nanido << " " << c.granted << " " << c.score);
        ShotMode = c.shotMode;
        Nanido = c.nanido;
        ExtendCount = static_cast<short>(c.granted);
        Score = c.score;
        player->lives = 1;
        StatusDraws(player);
        EXPECT_EQ(ExtendCount, c.wantGranted);
        EXPECT_EQ(player->lives, 1 + c.wantGranted - c.granted);
    }

    // Past two marks at once (62500 and 100000 on normal): two frames.
    ShotMode = 0;
    Nanido = 1;
    ExtendCount = 0;
    Score = 120000;
    player->lives = 0;
    std::vector<int> lives;
    for (int i = 0; i < 3; ++i) {
        play.Frame();
        lives.push_back(player->lives);
    }
    EXPECT_EQ(lives, (std::vector<int>{1, 2, 2}));
}

class ShotGameStatus : public ShotPlay {};

TEST_F(ShotGameStatus, TheFreezePowerTakesTheBombsPlace) {
    MyShip& player = ShotPlay::Player();
    player.iceShown = 42.9;
    PhaseTimeLimit = 2400;
    PhaseTimer = 2400;
    const auto draws = StatusDraws(&player);
    PhaseTimer = 0;
    const auto texts = Texts(draws);
    ASSERT_EQ(texts.size(), 7u) << "no circle count in the shot game";
    EXPECT_EQ(texts[0], (Text{"IcePower  42", 15, 45, FontHandle[1]}));
    EXPECT_EQ(texts[1].text, "Player");
    EXPECT_EQ(texts[6].text, "TIME        0:00");
    EXPECT_TRUE(Of(draws, StatusImage[6]).empty());
}

// The third character's mini-map: the room's cell, the player and every
// enemy of the room, shown and hidden by presses of the skip key.
TEST(MiniMap, ShowsTheRoomAndTogglesOnEachPress) {
    PlayHarness play{{.stage = 0, .character = 2, .difficulty = 1, .gameData = KELVORRA_GAME_DATA}};
    play.Start();
    for (TaskPool* pool : {IbentPool, TextIbentPool, EnemyPool, BulletPool}) ClearTaskPool(pool);
    MyShip* player = PlayHarness::Members<MyShip>(MyShipPool).at(0);
    StillEnemy* far = ShotPlay::PlaceEnemy(1200, 1260);  // off screen, and off the map's square
    ShotPlay::PlaceEnemy(600, 120);
    CameraX = 280;
    CameraY = 240;
    player->x = 320;
    player->y = 240;
    ASSERT_FALSE(far->onScreen);

    struct Box {
        float x1, y1, x2, y2;
        unsigned color;
        bool operator==(const Box&) const = default;
    };
    const auto mapDraws = [&](int pad) {
        headless::ClearRecords();
        play.Frame({.pad = pad});
        std::vector<Box> boxes;
        int cells = 0;
        for (const DrawRecord& d : headless::Draws()) {
            if (d.call == "DrawBox") boxes.push_back({d.x, d.y, d.x2, d.y2, d.color});
            if (d.call == "DrawModiGraphF" && d.x == 500) {
                EXPECT_EQ(d.handle, MapOverviewImage[CurrentRoomColumn * 5 + CurrentRoomRow]);
                EXPECT_EQ(d.y, 100);
                EXPECT_EQ(d.x2, 600);
                EXPECT_EQ(d.y2, 200);
                ++cells;
            }
        }
        EXPECT_EQ(cells, boxes.empty() ? 0 : 1);
        return boxes;
    };
    // The player stands at world (600, 480): 50, 40 on the map.
    const std::vector<Box> shown = {
        {546, 136, 551, 141, ColorBlack}, {600, 205, 603, 208, ColorRed}, {550, 110, 553, 113, ColorRed}};
    EXPECT_EQ(mapDraws(0), shown);
    EXPECT_TRUE(mapDraws(PadSkip).empty());
    EXPECT_EQ(player->mapMode, 1);
    EXPECT_EQ(SavedMapMode, 1);
    EXPECT_TRUE(mapDraws(PadSkip).empty()) << "a held key toggles once";
    mapDraws(0);
    EXPECT_EQ(mapDraws(PadSkip), shown);
    EXPECT_EQ(SavedMapMode, 0);

    // No toggle while an event runs.
    mapDraws(0);
    IbentMode = 1;
    play.Frame({.pad = PadSkip});
    player->DrawMiniMap();
    IbentMode = 0;
    EXPECT_EQ(player->mapMode, 0);
}

}  // namespace
