// The player's jump, bomb and decoy in a running story game, key by key
// through the frame loop's input counters.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/effect/ChargeEffect.h"
#include "game/player/Item.h"
#include "game/player/MyShip.h"
#include "game/shot/Bullet.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "platform/Headless.h"
#include "shell/Resources.h"
#include "shell/SoundEffect.h"
#include "support/PlayHarness.h"

namespace {

std::vector<MakeRecord>& Made() {
    static std::vector<MakeRecord> made;
    return made;
}

int MadeBy(const char* maker) {
    int n = 0;
    for (const MakeRecord& r : Made()) n += std::string(r.maker) == maker;
    return n;
}

class PlayerActions : public ::testing::Test {
protected:
    PlayHarness play{{.stage = 0, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA}};

    void SetUp() override {
        play.Start();
        for (TaskPool* pool : {MapObjectPool, MapObject001Pool, TextIbentPool, MoveObjectPool, IbentPool, ItemPool,
                               EnemyPool, BulletPool})
            ClearTaskPool(pool);
        const auto players = PlayHarness::Members<MyShip>(MyShipPool);
        ASSERT_EQ(players.size(), 1u);
        player = players[0];
        CameraX = 100;
        CameraY = 100;
        Made().clear();
        MakeRecorder = [](const MakeRecord& r) { Made().push_back(r); };
    }
    void TearDown() override { MakeRecorder = nullptr; }

    char Frame(int pad = 0) { return play.Frame({.pad = pad}); }
    float WorldX() const { return static_cast<float>(player->x + CameraX); }
    float WorldY() const { return static_cast<float>(player->y + CameraY); }
    int ChargeSoundsPlayed() const {
        int n = 0;
        for (const auto& s : headless::Sounds())
            n += s.call == "PlaySoundMem" && s.handle == SoundEffectHandle[SeCharge];
        return n;
    }

    MyShip* player = nullptr;
};

// Height after each frame of a jump, from the frame it starts in: held all
// the way it slows by 0.4 a frame, released by 0.8 after its first frame.
TEST_F(PlayerActions, AJumpRisesAndLandsFrameByFrame) {
    struct Case {
        bool held;
        int frames;
        float peak;
        double cost;
    } cases[] = {{true, 39, 76, 975}, {false, 20, 40, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held ? "held" : "released");
        player->jumpGauge = 1000;
        Frame(PadDecide);  // the first frame of the press stays on the ground
        EXPECT_FALSE(player->jumping);
        int frames = 0;
        float peak = 0, speed = 8, height = 0;
        do {
            Frame(c.held || frames == 0 ? PadDecide : 0);
            ++frames;
            speed -= c.held || frames == 1 ? 0.4f : 0.8f;
            height = std::max(height + speed, 0.0f);
            ASSERT_NEAR(player->jumpHeight, height, 1e-3) << frames;
            peak = std::max(peak, player->jumpHeight);
        } while (player->jumping && frames < 100);
        EXPECT_EQ(frames, c.frames);
        EXPECT_NEAR(peak, c.peak, 1e-3);
        EXPECT_FLOAT_EQ(player->jumpHeight, 0);
        EXPECT_DOUBLE_EQ(player->jumpGauge, 1000 - c.cost);
        Frame();
        EXPECT_DOUBLE_EQ(player->jumpGauge, 1000 - c.cost + 20) << "the gauge refills on the ground";
    }
}

// The start needs the gauge above 500 on the frame the press is counted 2.
TEST_F(PlayerActions, AJumpNeedsTheSecondFrameOfAPressAndAGaugeAbove500) {
    struct Case {
        double gauge;
        std::vector<int> pads;  // from the first frame of the press
        bool jumps;
    } cases[] = {
        {1000, {PadDecide, 0}, false},
        {1000, {PadDecide, PadDecide}, true},
        {500, {PadDecide, PadDecide}, false},
        {500.1, {PadDecide, PadDecide}, true},
        {-455, {PadDecide, PadDecide}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gauge);
        Frame();
        Frame(c.pads[0]);
        player->jumpGauge = c.gauge;  // as the second frame finds it
        Frame(c.pads[1]);
        EXPECT_EQ(player->jumping, c.jumps);
        while (player->jumping) Frame();
    }

    // A full jump from 520 leaves the gauge at -455; 48 frames on the ground
    // bring it past 500 again.
    Frame();
    Frame(PadDecide);
    player->jumpGauge = 520;
    do Frame(PadDecide); while (player->jumping);
    EXPECT_DOUBLE_EQ(player->jumpGauge, -455);
    play.Run(47);
    EXPECT_DOUBLE_EQ(player->jumpGauge, 485);
    Frame();
    EXPECT_DOUBLE_EQ(player->jumpGauge, 505);

    // Only the second frame of a press starts a jump: a key still held on
    // landing, with gauge to spare, keeps the player on the ground until
    // it is pressed anew.
    Frame();
    Frame(PadDecide);
    player->jumpGauge = 1000;
    do Frame(PadDecide); while (player->jumping);
    player->jumpGauge = 1000;
    for (int i = 0; i < 5; ++i) {
        Frame(PadDecide);
        EXPECT_FALSE(player->jumping) << i;
    }
    Frame();
    Frame(PadDecide);
    Frame(PadDecide);
    EXPECT_TRUE(player->jumping);
}

TEST_F(PlayerActions, ABombDropsItsBlastAndCutsALowRank) {
    struct Case {
        const char* what;
        int rank, bombs;
        unsigned char eventFlag;
        bool inAir;
        int wantRank, wantBombs;
    } cases[] = {
        {"rank 5", 5, 3, 0, false, 1, 2},
        {"rank 0", 0, 3, 0, false, 1, 2},
        {"rank 79", 79, 3, 0, false, 71, 2},
        {"rank 80", 80, 3, 0, false, 80, 2},
        {"the last bomb", 500, 1, 0, false, 500, 0},
        {"no bombs", 5, 0, 0, false, 5, 0},
        {"an event's flag", 5, 3, 1, false, 5, 3},
        {"in the air", 5, 3, 0, true, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearTaskPool(ItemPool);
        RankGauge = c.rank;
        IbentFlag = c.eventFlag;
        player->bom = static_cast<int16_t>(c.bombs);
        if (c.inAir) {
            player->jumping = 1;
            player->jumpHeight = 40;
            player->jumpSpeed = 4;
        }
        const float wx = WorldX(), wy = WorldY();
        Frame(PadBomb);
        Frame(PadBomb);  // one press, one bomb
        EXPECT_EQ(RankGauge, c.wantRank);
        EXPECT_EQ(player->bom, c.wantBombs);
        const auto blasts = PlayHarness::Members<Item>(ItemPool);
        ASSERT_EQ(blasts.size(), c.wantBombs < c.bombs ? 1u : 0u);
        if (!blasts.empty()) {
            EXPECT_FLOAT_EQ(blasts[0]->x, wx);
            EXPECT_FLOAT_EQ(blasts[0]->y, wy);
            EXPECT_FLOAT_EQ(blasts[0]->radius, 0);
        }
        IbentFlag = 0;
        while (player->jumping) Frame();
        Frame();
    }
    // Pressed again, the next bomb follows at once.
    ClearTaskPool(ItemPool);
    player->bom = 3;
    Frame(PadBomb);
    Frame();
    Frame(PadBomb);
    EXPECT_EQ(player->bom, 1);
    EXPECT_EQ(ItemPool->Count(), 2);
}

TEST_F(PlayerActions, AFullItemPoolKeepsTheBombAndTheRank) {
    while (!ItemPool->Full()) new (TakeSlot<Item>(ItemPool)) Item(1000, 1000, ItemPoint, -1);
    RankGauge = 5;
    Frame(PadBomb);
    EXPECT_EQ(player->bom, 3);
    EXPECT_EQ(RankGauge, 5);
    EXPECT_EQ(MadeBy("Bom"), 1) << "tried, and reported";

    delete static_cast<Item*>(ItemPool->active->next);
    Frame();
    Frame(PadBomb);
    EXPECT_EQ(player->bom, 2);
    EXPECT_EQ(RankGauge, 1);
    EXPECT_TRUE(ItemPool->Full());
}

// The whole special: seven bursts gathering on the player, the copy at the
// 70th frame, the enemies' aim held on it while the player walks away, and
// the end at 670 with the copy's slot back in BulletPool.
TEST_F(PlayerActions, ADecoyChargesStandsAndEnds) {
    player->decoyStock = 1;
    const int freeSlots = BulletPool->FreeCount();
    Frame(PadSkip);
    EXPECT_TRUE(player->decoyOn);
    EXPECT_EQ(player->decoyStock, 0);
    EXPECT_EQ(MadeBy("ChargeEffect"), 0) << "the press only starts the special";

    std::vector<int> bursts;
    for (int k = 0; k < 70; ++k) {
        Made().clear();
        const float wx = WorldX(), wy = WorldY();
        Frame(PadSkip);  // held on: no second start
        if (Made().empty()) continue;
        bursts.push_back(k);
        ASSERT_EQ(MadeBy("ChargeEffect"), 4) << k;
        for (const MakeRecord& r : Made()) {
            EXPECT_FLOAT_EQ(r.x2, wx);
            EXPECT_FLOAT_EQ(r.y2, wy);
            const double d = std::hypot(r.x - wx, r.y - wy);
            EXPECT_GE(d, 99.9);
            EXPECT_LE(d, 150 * std::sqrt(2.0));
        }
    }
    EXPECT_EQ(bursts, (std::vector<int>{0, 10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(ChargeSoundsPlayed(), 1) << "one charge sound, with the first burst";
    EXPECT_EQ(MyShipPool->Count(), 1);

    const float aimX = PlayerWorldX, aimY = PlayerWorldY;
    const float copyX = WorldX(), copyY = WorldY();
    Frame();
    const auto ships = PlayHarness::Members<MyShip>(MyShipPool);
    ASSERT_EQ(ships.size(), 2u);
    MyShip* copy = ships[1];
    EXPECT_EQ(copy->index, -1);
    EXPECT_FLOAT_EQ(copy->radius, 32);
    EXPECT_FLOAT_EQ(copy->x, copyX);
    EXPECT_FLOAT_EQ(copy->y, copyY);
    EXPECT_EQ(BulletPool->FreeCount(), freeSlots - 1);

    // The player walks off, translucent; the aim and the copy stay.
    headless::ClearRecords();
    play.Run(60, [](int) { return PlayInput{.pad = PadRight}; });
    EXPECT_GT(WorldX(), copyX + 200);
    EXPECT_FLOAT_EQ(PlayerWorldX, aimX);
    EXPECT_FLOAT_EQ(PlayerWorldY, aimY);
    EXPECT_FLOAT_EQ(copy->x, copyX);
    bool translucent = false;
    for (const auto& d : headless::Draws())
        translucent = translucent || (d.handle == CharacterSheet[0][player->muki] && d.blendParam == 80);
    EXPECT_TRUE(translucent);

    EXPECT_EQ(player->decoyFrame, 131);
    play.Run(669 - 131);
    EXPECT_EQ(MyShipPool->Count(), 2);
    Frame();
    EXPECT_FALSE(player->decoyOn);
    EXPECT_EQ(player->decoyFrame, 0);
    EXPECT_EQ(MyShipPool->Count(), 1);
    EXPECT_EQ(BulletPool->FreeCount(), freeSlots);
    EXPECT_FLOAT_EQ(PlayerWorldX, WorldX()) << "the aim is the player's again in the frame it ends";

    // The stock is spent.
    Frame(PadSkip);
    EXPECT_FALSE(player->decoyOn);
}

// One burst of the charge, its random values drawn per spark in a fixed
// order: angle, the two lengths, image angle, spin, scale.
TEST_F(PlayerActions, TheChargeSparksDrawTheirRandomValuesInOrder) {
    constexpr double Deg = 3.14159265358979323846 / 180;
    std::srand(7);
    ChargeSparks(300, 200);
    ASSERT_EQ(MadeBy("ChargeEffect"), 4);
    std::srand(7);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const double a = std::rand() % 90 * Deg + i * 90 * Deg;
        const int lengthX = std::rand() % 50 + 100;
        const int lengthY = std::rand() % 50 + 100;
        const double imageAngle = std::rand() % 360 + 0.0175;
        const double spin = std::rand() % 10 * Deg;
        const double scale = (std::rand() % 15 + 5) * 0.1;
        const MakeRecord& r = Made()[i];
        EXPECT_NEAR(r.x, 300 + std::cos(a) * lengthX, 1e-3);
        EXPECT_NEAR(r.y, 200 + std::sin(a) * lengthY, 1e-3);
        EXPECT_FLOAT_EQ(r.x2, 300);
        EXPECT_FLOAT_EQ(r.y2, 200);
        EXPECT_NEAR(r.angle, imageAngle, 1e-9);
        EXPECT_NEAR(r.turn, spin, 1e-9);
        EXPECT_NEAR(r.scale, scale, 1e-9);
    }
}

TEST_F(PlayerActions, AHitCancelsTheDecoyAndFreesTheAim) {
    Frame(PadSkip);
    play.Run(300);
    ASSERT_EQ(MyShipPool->Count(), 2);
    ASSERT_EQ(player->decoyFrame, 300);
    const float aimX = PlayerWorldX;
    Frame(PadRight);
    EXPECT_FLOAT_EQ(PlayerWorldX, aimX);

    new (TakeSlot<Bullet>(BulletPool)) Bullet(0, WorldX(), WorldY() + 24, 0, 0, 0, 1, 0, 4, 0, 0);
    Frame();
    EXPECT_FALSE(player->decoyOn);
    EXPECT_EQ(player->decoyFrame, 0);
    EXPECT_EQ(MyShipPool->Count(), 1);
    EXPECT_EQ(player->hitWait, PlayerHitWait);
    EXPECT_EQ(player->decoyStock, 2) << "the spent stock stays spent";

    Frame(PadRight);
    EXPECT_FLOAT_EQ(PlayerWorldX, WorldX());
    EXPECT_GT(PlayerWorldX, aimX);
}

// In the shot game the fourth character jumps as the others do; its bomb key
// freezes instead.
TEST(ShotGameActions, TheFourthCharacterJumpsAndDropsNoBomb) {
    PlayHarness play{{.stage = 0, .character = 3, .difficulty = 1, .gameData = KELVORRA_GAME_DATA}};
    PlayerType = 1;
    play.Start();
    MyShip* player = PlayHarness::Members<MyShip>(MyShipPool).at(0);
    play.Frame({.pad = PadDecide});
    play.Frame({.pad = PadDecide});
    EXPECT_TRUE(player->jumping);
    while (player->jumping) play.Frame();
    ClearTaskPool(ItemPool);
    play.Frame({.pad = PadBomb});
    EXPECT_EQ(player->bom, 3);
    EXPECT_EQ(ItemPool->Count(), 0);
}

}  // namespace
