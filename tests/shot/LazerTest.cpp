// Lasers in a running story game: their timeline, where they hurt the
// player, their draw and the room change that ends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

#include "game/GameGlobals.h"
#include "game/player/MyShip.h"
#include "game/shot/Lazer.h"
#include "game/stage/MoveObject.h"
#include "game/task/MakeRecord.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Resources.h"
#include "shell/SoundEffect.h"
#include "support/FirstRoomPlayer.h"
#include "support/PlayHarness.h"
#include "support/PlayWorld.h"

namespace {

constexpr double Pi = std::numbers::pi;

class LazerInPlay : public FirstRoomPlayerTest {
protected:
    void SetUp() override {
        FirstRoomPlayerTest::SetUp();
        if (HasFatalFailure()) return;
        // An open room: nothing to walk into, nothing else firing.
        for (TaskPool* pool : {MapObjectPool, MapObject001Pool, TextIbentPool, MoveObjectPool, IbentPool, ItemPool,
                               EnemyPool, BulletPool})
            ClearTaskPool(pool);
        RankGauge = 500;
    }

    // The player's centre at a world point, with the view scrolled to it.
    void PlayerAt(float wx, float wy) {
        CameraX = 320;
        CameraY = 400;
        player->x = static_cast<float>(wx - CameraX);
        player->y = static_cast<float>(wy - CameraY);
    }
    static Lazer001* Fire(float ax, float ay, double angle, double sweep = -Pi, int variant = 1) {
        return MakeLazer001(ax, ay, angle, 5, 1200, variant, ax, ay, 200, sweep);
    }
    // Frames until the laser has made n moves.
    void RunTo(const Lazer001* laser, int n) {
        while (laser->frame < n) ASSERT_EQ(play.Frame(), ' ');
    }
    // One frame with a fresh player; true when a laser took hit points.
    bool HitInOneFrame() {
        player->hp = PlayerMaxHP;
        player->hitWait = 0;
        play.Frame();
        return player->hp < PlayerMaxHP;
    }
    // Whether the frame just run, its records cleared before it, started the player-hit sound.
    static bool HitSoundPlayed() {
        for (const headless::SoundRecord& r : headless::Sounds())
            if (r.call == "PlaySoundMem" && r.handle == SoundEffectHandle[SeHit]) return true;
        return false;
    }
};

TEST_F(LazerInPlay, GrowsSweepsNarrowsAndEndsAfter401Frames) {
    PlayerAt(640, 900);
    // One laser above the player sweeping up and over, one anchored off the
    // room across the walls: neither wall nor room bound ends a laser.
    Lazer001* laser = Fire(640, 300, 0);
    Lazer001* outside = Fire(-400, -400, Pi / 2, Pi);
    ASSERT_NE(laser, nullptr);
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(laser->harmful, 0);
    EXPECT_EQ(laser->onScreen, 1);

    std::vector<double> angles{laser->angle}, widths{laser->halfWidth};
    std::vector<int> harmful{laser->harmful};
    for (int f = 0; f < 400; ++f) {
        ASSERT_EQ(play.Frame(), ' ');
        angles.push_back(laser->angle);
        widths.push_back(laser->halfWidth);
        harmful.push_back(laser->harmful);
    }
    EXPECT_EQ(LazerPool->Count(), 2);
    for (int k = 1; k <= 400; ++k) {
        SCOPED_TRACE("after move " + std::to_string(k - 1));
        const int n = k - 1;
        EXPECT_EQ(harmful[k], n >= 20);
        const double grow = n >= 20 && n < 60 ? 0.5 : n >= 380 && n < 400 ? -1 : 0;
        EXPECT_DOUBLE_EQ(widths[k] - widths[k - 1], grow);
        const double turn = n >= 120 && n < 320 ? -Pi / 200 : 0;
        EXPECT_NEAR(angles[k] - angles[k - 1], turn, 1e-12);
    }
    EXPECT_DOUBLE_EQ(widths[60], 25);
    EXPECT_NEAR(angles[400], -Pi, 1e-9);  // pointing the other way
    EXPECT_DOUBLE_EQ(widths[400], 5);
    // The origin is held 50 pixels out along the beam.
    EXPECT_NEAR(laser->x, 640 - 50, 1e-3);
    EXPECT_NEAR(laser->y, 300, 1e-3);
    EXPECT_DOUBLE_EQ(player->hp, PlayerMaxHP);

    play.Frame();  // the 401st move is the last
    EXPECT_EQ(LazerPool->Count(), 0);
}

TEST_F(LazerInPlay, FullWidthBeamIsFiftyPixelsWideAndHurtsOverThirtyFive) {
    PlayerAt(640, 900);
    Lazer001* laser = Fire(100, 300, 0);
    RunTo(laser, 61);
    // The drawn corners P0..P3 and the harmful ones H0..H3 around the
    // origin (150, 300), the beam running right for 1200 pixels.
    const float drawn[4][2] = {{150, 325}, {150, 275}, {1350, 275}, {1350, 325}};
    const float hurts[4][2] = {{150, 317.5f}, {150, 282.5f}, {1350, 282.5f}, {1350, 317.5f}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(laser->quadX[k], drawn[k][0], 1e-3) << k;
        EXPECT_NEAR(laser->quadY[k], drawn[k][1], 1e-3) << k;
        EXPECT_NEAR(laser->hitX[k], hurts[k][0], 1e-3) << k;
        EXPECT_NEAR(laser->hitY[k], hurts[k][1], 1e-3) << k;
    }
}

// The harmful rectangle of a beam running right from (150, 300), 35 pixels
// wide and 1200 long, against the player's hit radius of 6.
TEST_F(LazerInPlay, HitsThePlayerInsideAndWithinItsRadiusOfTheEdges) {
    Lazer001* laser = Fire(100, 300, 0);
    PlayerAt(640, 900);
    RunTo(laser, 61);
    struct Case {
        float dx, dy;  // from the origin, along and across the beam
        bool hit;
    } cases[] = {
        {600, 0, true},       {600, 17.5f, true},   {600, 23.4f, true},  {600, 23.5f, false},
        {600, -23.4f, true},  {600, -23.5f, false}, {-5.9f, 0, true},    {-6, 0, false},
        {-4, 21.5f, true},    {-5, 22.5f, false},   {1105, 23.4f, true}, {1105, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        ASSERT_LT(laser->frame, 120);  // the beam still stands
        PlayerAt(150 + c.dx, 300 + c.dy);
        const int rank = RankGauge;
        SoundEffectRequest[SeHit] = 0;
        EXPECT_EQ(HitInOneFrame(), c.hit);
        if (!c.hit) continue;
        EXPECT_DOUBLE_EQ(player->hp, PlayerMaxHP - 50);
        EXPECT_EQ(player->hitWait, PlayerHitWait);
        EXPECT_EQ(RankGauge, rank * 7 / 10);
        RankGauge = 500;
    }
}

TEST_F(LazerInPlay, SlantedBeamHitsAlongItsOwnAxis) {
    Lazer001* laser = Fire(300, 300, Pi / 4);
    PlayerAt(640, 1100);
    RunTo(laser, 61);
    const double c = std::cos(Pi / 4);
    const float ox = laser->x, oy = laser->y;
    struct Case {
        double along, across;
        bool hit;
    } cases[] = {{400, 0, true}, {400, 23, true}, {400, -24, false}, {-7, 0, false}, {1190, 0, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE("along " + std::to_string(k.along) + " across " + std::to_string(k.across));
        PlayerAt(static_cast<float>(ox + (k.along - k.across) * c), static_cast<float>(oy + (k.along + k.across) * c));
        EXPECT_EQ(HitInOneFrame(), k.hit);
    }
}

TEST_F(LazerInPlay, DamageFollowsHitWaitAndDeathWait) {
    Lazer001* laser = Fire(100, 300, 0);
    PlayerAt(640, 900);
    RunTo(laser, 61);
    PlayerAt(750, 300);
    ASSERT_TRUE(headless::IsSoundHandle(SoundEffectHandle[SeHit]));
    struct Case {
        double hp;
        int hitWait, deathWait, lives, nanido;
        double hpAfter;
        int livesAfter, deathWaitAfter, rankAfter;
    } cases[] = {
        {1800, 0, 0, 1, 1, 1750, 1, 0, 350},    // a plain hit
        {1800, 30, 0, 1, 2, 1790, 1, 0, 350},   // during the hit wait, and still a rank cut
        {40, 0, 0, 1, 0, 1800, 0, 0, 350},      // a life lost
        {40, 0, 0, 0, 3, -10, 0, 150, 500},     // the last one: the death wait starts; lunatic keeps its rank
        {-10, 0, 90, 0, 1, -10, 0, 89, 350},    // already dying: no damage (the wait counts down once)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hp " + std::to_string(c.hp) + " hitWait " + std::to_string(c.hitWait));
        player->hp = c.hp;
        player->hitWait = static_cast<int16_t>(c.hitWait);
        player->deathWait = static_cast<int16_t>(c.deathWait);
        player->lives = c.lives;
        Nanido = c.nanido;
        RankGauge = 500;
        SoundEffectRequest[SeHit] = 0;
        headless::ClearRecords();
        play.Frame();
        EXPECT_TRUE(HitSoundPlayed());  // even when no damage is dealt
        EXPECT_DOUBLE_EQ(player->hp, c.hpAfter);
        EXPECT_EQ(player->lives, c.livesAfter);
        EXPECT_EQ(player->deathWait, c.deathWaitAfter);
        EXPECT_EQ(player->hitWait, PlayerHitWait);
        EXPECT_EQ(RankGauge, c.rankAfter);
    }
}

TEST_F(LazerInPlay, NotHarmfulBeforeFrame20AndOneLaserAFrameAtMost) {
    PlayerAt(750, 300);
    Lazer001* first = Fire(100, 300, 0);
    Fire(100, 300, 0);
    for (int f = 0; f < 20; ++f) {
        headless::ClearRecords();
        EXPECT_FALSE(HitInOneFrame()) << "frame " << first->frame;
        EXPECT_FALSE(HitSoundPlayed()) << "frame " << first->frame;
    }
    ASSERT_EQ(first->frame, 20);
    // Two beams over the player take one hit's worth.
    EXPECT_TRUE(HitInOneFrame());
    EXPECT_DOUBLE_EQ(player->hp, PlayerMaxHP - 50);
}

TEST_F(LazerInPlay, JumpingPlayerAndDecoyCopyAreNotHit) {
    Lazer001* laser = Fire(100, 300, 0);
    PlayerAt(640, 900);
    RunTo(laser, 61);
    void* slot = TakeSlot<MyShip>(BulletPool);
    MyShip* copy = new (slot) MyShip(750, 300, -1, 32);
    copy->hp = PlayerMaxHP;
    PlayerAt(750, 300);
    player->jumping = 1;
    player->jumpSpeed = 20;
    EXPECT_FALSE(HitInOneFrame());
    EXPECT_DOUBLE_EQ(copy->hp, PlayerMaxHP);
    EXPECT_EQ(copy->hitWait, 0);
}

// While a decoy stands, the published player point stays on it; the beam
// hurts the player where the player is, not where the decoy is.
TEST_F(LazerInPlay, DuringADecoyThePlayerIsHitWhereItStands) {
    Lazer001* laser = Fire(100, 300, 0);
    PlayerAt(640, 900);
    RunTo(laser, 61);
    struct Case {
        float playerX, playerY, decoyX, decoyY;
        bool hit;
    } cases[] = {{750, 300, 750, 900, true}, {750, 900, 750, 300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit ? "player in the beam" : "decoy in the beam");
        ClearTaskPool(MyShipPool);
        void* slot = TakeSlot<MyShip>(BulletPool);
        player = new (slot) MyShip(0, 0, 1, 6);
        player->decoyOn = 1;
        player->decoyFrame = 200;
        void* copySlot = TakeSlot<MyShip>(BulletPool);
        new (copySlot) MyShip(c.decoyX, c.decoyY, -1, 32);
        PlayerWorldX = c.decoyX;
        PlayerWorldY = c.decoyY;
        PlayerAt(c.playerX, c.playerY);
        EXPECT_EQ(HitInOneFrame(), c.hit);
        // The player's Move left the aim point on the decoy.
        EXPECT_FLOAT_EQ(PlayerWorldX, c.decoyX);
        EXPECT_FLOAT_EQ(PlayerWorldY, c.decoyY);
    }
}

TEST_F(LazerInPlay, DrawsItsSourceAndItsFlickeringBeamOverTheView) {
    PlayerAt(640, 900);
    Lazer001* beam = Fire(400, 450, 0, -Pi, 1);
    Lazer001* odd = Fire(400, 650, 0, -Pi, 2);  // no such beam image
    RunTo(beam, 61);
    for (Lazer001* laser : {beam, odd}) {
        SCOPED_TRACE(laser == beam ? "variant 1" : "variant 2");
        std::vector<int> params;
        for (int f = 0; f < 6; ++f) {
            headless::ClearRecords();
            laser->Draw();
            const auto& draws = headless::Draws();
            ASSERT_EQ(draws.size(), laser == beam ? 2u : 1u);
            const headless::DrawRecord& source = draws[0];
            EXPECT_EQ(source.call, "DrawRotaGraphF");
            EXPECT_EQ(source.handle, LazerSourceImage[1]);
            EXPECT_FLOAT_EQ(source.x, laser->x - 320);
            EXPECT_FLOAT_EQ(source.y, laser->y - 400);
            EXPECT_EQ(source.blendMode, DX_BLENDMODE_ADD);
            EXPECT_GE(source.blendParam, 100);
            EXPECT_LE(source.blendParam, 254);
            params.push_back(source.blendParam);
            if (laser == beam) {
                const headless::DrawRecord& quad = draws[1];
                EXPECT_EQ(quad.call, "DrawModiGraphF");
                EXPECT_EQ(quad.handle, LazerImage[1]);
                EXPECT_FLOAT_EQ(quad.x, laser->quadX[0] - 320);  // P0 is the image's top-left
                EXPECT_FLOAT_EQ(quad.y, laser->quadY[0] - 400);
                EXPECT_FLOAT_EQ(quad.x2, laser->quadX[2] - 320);  // P2 its bottom-right
                EXPECT_FLOAT_EQ(quad.y2, laser->quadY[2] - 400);
                EXPECT_EQ(quad.blendMode, DX_BLENDMODE_ADD);
            }
        }
        EXPECT_NE(*std::min_element(params.begin(), params.end()), *std::max_element(params.begin(), params.end()));
        headless::ClearRecords();
        DrawBox(0, 0, 1, 1, 0, TRUE);
        EXPECT_EQ(headless::Draws()[0].blendMode, DX_BLENDMODE_NOBLEND);
    }
}

// Lasers do not follow the player into the next room.
TEST_F(LazerInPlay, RoomChangeClearsTheLasers) {
    Stage& stage = play.StageNow();
    Fire(400, 450, 0);
    Fire(400, 650, Pi);
    play.Run(10);
    stage.entryX = 20;
    stage.entryY = 20;
    stage.roomCode = 11;
    stage.roomChange = 1;
    for (int f = 0; f < 50; ++f) {
        play.Frame();
        EXPECT_EQ(LazerPool->Count(), 2) << "fading out, frame " << f;
    }
    play.Frame();  // the new room is loaded
    EXPECT_EQ(LazerPool->Count(), 0);
}

struct LazerMakerTest : PlayWorld {
    static void Keep(const MakeRecord& r) { records.push_back(r); }
    void SetUp() override {
        PlayWorld::SetUp();
        records.clear();
        MakeRecorder = Keep;
    }
    void TearDown() override {
        MakeRecorder = nullptr;
        PlayWorld::TearDown();
    }
    static inline std::vector<MakeRecord> records;
};

TEST_F(LazerMakerTest, ReportsEveryLaserAndMakesOnlyWhileThePoolHasRoom) {
    for (int i = 0; i < 40; ++i) ASSERT_NE(MakeLazer001(10, 20, 0.5, 5, 1200, 1, 30, 40, 200, Pi), nullptr);
    EXPECT_EQ(MakeLazer001(10, 20, 0.5, 5, 1200, 0, 30, 40, 200, -Pi), nullptr);
    EXPECT_EQ(LazerPool->Count(), 40);
    ASSERT_EQ(records.size(), 41u);
    const MakeRecord& r = records.back();
    EXPECT_STREQ(r.maker, "Lazer001");
    EXPECT_FLOAT_EQ(r.x, 10);
    EXPECT_FLOAT_EQ(r.y, 20);
    EXPECT_FLOAT_EQ(r.x2, 30);
    EXPECT_FLOAT_EQ(r.y2, 40);
    EXPECT_DOUBLE_EQ(r.angle, 0.5);
    EXPECT_DOUBLE_EQ(r.scale, 5);
    EXPECT_DOUBLE_EQ(r.speed, 1200);
    EXPECT_EQ(r.colour, 0);
    EXPECT_EQ(r.A, 200);
    EXPECT_DOUBLE_EQ(r.turn, -Pi);

    Lazer001* laser = static_cast<Lazer001*>(LazerPool->active->next);
    EXPECT_EQ(laser->param, 1);
    EXPECT_FLOAT_EQ(laser->anchorX, 30);
    EXPECT_FLOAT_EQ(laser->anchorY, 40);
    EXPECT_EQ(laser->sweepFrames, 200);
    EXPECT_DOUBLE_EQ(laser->sweepAngle, Pi);
    EXPECT_EQ(laser->imageSet, 0);
    EXPECT_EQ(laser->imageVariant, 1);
}

// A beam of no width is a line: the points beside it are not inside it.
TEST_F(LazerMakerTest, BeamOfNoWidthHitsOnlyNearItsLine) {
    Lazer001* laser = MakeLazer001(100, 100, 0, 0, 200, 1, 50, 100, 200, Pi);
    laser->UpdateQuads();
    struct Case {
        float x, y, radius;
        bool hit;
    } cases[] = {{200, 100, 0.5f, true}, {200, 105, 6, true}, {200, 110, 6, false},
                 {400, 400, 6, false},   {96, 100, 6, true},  {305, 100, 6, true}, {307, 100, 6, false}};
    for (const Case& c : cases) EXPECT_EQ(laser->HitTest(c.x, c.y, c.radius), c.hit) << c.x << ", " << c.y;
}

}  // namespace
