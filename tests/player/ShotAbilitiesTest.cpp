// The shot game's player: firing, the lock-on, the freeze and its ice,
// played through the harness in the data set's first room.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/player/CBullet.h"
#include "game/player/Ice.h"
#include "game/task/PlayPools.h"
#include "platform/Headless.h"
#include "shell/Resources.h"
#include "support/ShotPlay.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

class ShotAbilitiesTest : public ShotPlay {
protected:
    // Holds the keys for one frame; answers the player shots it made.
    std::vector<MakeRecord> FrameWith(int pad) {
        MakeLog log;
        EXPECT_EQ(play.Frame({.pad = pad}), ' ');
        return MakeLog::records();
    }
    // Holds the bomb key until the freeze starts; answers the frames it took.
    int StartFreeze() {
        int frames = 0;
        while (Player().iceWait == 0 && frames < 60) {
            play.Frame({.pad = PadBomb});
            ++frames;
        }
        return frames;
    }
};

TEST_F(ShotAbilitiesTest, AHeldFireKeyShootsAtOneThenEveryTenth) {
    std::vector<int> fired;
    for (int hold = 1; hold <= 40; ++hold) {
        const float x = PlayerX(), y = PlayerY();
        const std::vector<MakeRecord> made = FrameWith(PadSkip);
        if (made.empty()) continue;
        fired.push_back(hold);
        ASSERT_EQ(made.size(), 1u);
        // Facing up, the shot leaves 6 - 8 pixels below the player's centre.
        EXPECT_FLOAT_EQ(made[0].x, x);
        EXPECT_FLOAT_EQ(made[0].y, y - 2);
        EXPECT_NEAR(made[0].angle, -Pi / 2, 1e-6);
    }
    EXPECT_EQ(fired, (std::vector<int>{1, 10, 20, 30, 40}));
    play.Frame();
    ASSERT_NE(CBulletPool->Count(), 0);
    // The newest shot has flown two frames (the first in the frame that made
    // it), gaining 0.05 a frame.
    CBullet* newest = static_cast<CBullet*>(CBulletPool->active->prev);
    EXPECT_FLOAT_EQ(newest->speed, 7.1f);
    EXPECT_NEAR(newest->y, PlayerY() - 2 - 7 - 7.05, 1e-3);
    EXPECT_EQ(newest->radius, 16);

    // A jumping player neither fires nor keeps a lock.
    Player().jumping = 1;
    Player().jumpHeight = 40;  // up long enough to outlast the frames below
    Player().jumpSpeed = 8;
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(FrameWith(PadSkip).empty());
}

// A shot goes once it stands outside the room less its 16-pixel margin or on
// a wall; a shot of speed 0 is judged where it was made.
TEST_F(ShotAbilitiesTest, ShotsEndAtTheRoomsEdgeAndOnWalls) {
    ASSERT_GT(MapObjectPool->Count(), 0);
    const CMover* wall = static_cast<CMover*>(MapObjectPool->active->next);
    const float wallX = static_cast<float>(wall->x + wall->radius / 2);
    const float wallY = static_cast<float>(wall->y + wall->radius / 2);
    struct Case {
        float x, y, angle, speed;
        bool stays;
    } cases[] = {
        {PlayerX() + 100, PlayerY() - 100, 0, 0, true},
        {20, 600, static_cast<float>(Pi), 7, false},  // flies out of the room at once
        {15.9f, 600, 0, 0, false},
        {16, 600, 0, 0, true},
        {1264, 600, 0, 0, true},
        {1264.1f, 600, 0, 0, false},
        {600, 15.9f, 0, 0, false},
        {600, 1264.1f, 0, 0, false},
        {wallX, wallY, 0, 0, false},
    };
    for (const Case& c : cases) {
        ClearTaskPool(CBulletPool);
        new (TakeSlot<CBullet>(CBulletPool)) CBullet(c.x, c.y, c.angle, c.speed, 16);
        play.Frame();
        EXPECT_EQ(CBulletPool->Count(), c.stays ? 1 : 0) << c.x << "," << c.y;
    }
}

// Whether an enemy at an offset from the player's centre is locked with the
// slow key held, by the player's facing (the half plane in front of it).
TEST_F(ShotAbilitiesTest, TheLockTakesAnEnemyInTheHalfPlaneAhead) {
    struct Case {
        int16_t muki;
        float dx, dy;
        bool locked;
    } cases[] = {
        {24, -100, -100, true},  // facing left: up-left at -135 degrees
        {24, 0, 100, true},      // straight below, 90 degrees off
        {24, 100, 0, false},     // behind
        {0, 0, -100, true},      // facing up
        {0, 100, 1, true},       // 0.57 degrees truncates to 0: exactly 90 off
        {0, 100, 5, false},      // 2.86 degrees: 92 off
        {0, -100, 0, true},      // -180 against -90
        {8, 100, 100, true},     // facing right
        {0, 0, -400, false},     // ahead but off the screen
    };
    for (const Case& c : cases) {
        Player().muki = c.muki;
        StillEnemy* e = PlaceEnemy(PlayerX() + c.dx, PlayerY() + c.dy);
        play.Frame({.pad = PadSlow});
        EXPECT_EQ(Player().lockOn, c.locked) << c.muki << " " << c.dx << "," << c.dy;
        EXPECT_EQ(Player().lockTarget, c.locked ? 0 : -1);
        delete e;
        play.Frame();
        EXPECT_EQ(Player().lockOn, 0) << "released with the key";
    }
}

// The lock is a place in the enemy list: when the locked enemy goes, the one
// that moves up into its place is locked, and with none the lock is let go.
TEST_F(ShotAbilitiesTest, TheLockFollowsItsPlaceInTheList) {
    Player().muki = 0;
    StillEnemy* behind = PlaceEnemy(PlayerX(), PlayerY() + 150);
    StillEnemy* left = PlaceEnemy(PlayerX() - 150, PlayerY() - 100);
    StillEnemy* right = PlaceEnemy(PlayerX() + 150, PlayerY() - 100);
    const std::vector<MakeRecord> made = FrameWith(PadSlow | PadSkip);
    EXPECT_EQ(Player().lockTarget, 1) << "the first enemy in sight";
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(made[0].angle, std::atan2(-100.0, -150.0), 1e-5) << "aimed from the centre at the locked enemy";

    delete left;  // the enemy on the right moves up to place 1
    play.Frame({.pad = PadSlow});
    EXPECT_EQ(Player().lockTarget, 1);
    EXPECT_EQ(Player().lockOn, 1);
    delete right;  // nobody at place 1; the enemy behind is out of sight
    play.Frame({.pad = PadSlow});
    EXPECT_EQ(Player().lockOn, 0);
    EXPECT_EQ(Player().lockTarget, -1);
    // The locked enemy turns out of sight: the lock moves to the first in sight.
    behind->y = PlayerY() - 150;
    right = PlaceEnemy(PlayerX() + 150, PlayerY() - 100);
    play.Frame({.pad = PadSlow});
    EXPECT_EQ(Player().lockTarget, 0);
    behind->y = PlayerY() + 150;
    play.Frame({.pad = PadSlow});
    EXPECT_EQ(Player().lockTarget, 1);
    Player().jumping = 1;
    play.Frame({.pad = PadSlow});
    EXPECT_EQ(Player().lockOn, 0);
}

TEST_F(ShotAbilitiesTest, TheFreezeNeedsMoreThanThirtyPowerAndLastsByIt) {
    struct Case {
        float power;
        int frames;  // of the spell, the frame that starts it included; 0 for none
    } cases[] = {{30, 0}, {30.5f, 67}, {50, 110}, {100, 220}, {104.9f, 230}};
    for (const Case& c : cases) {
        IcePower = c.power;
        Player().iceWait = 0;
        play.Frame();  // the key up between tries
        int held = 0;
        while (Player().iceWait == 0 && held < 40) {
            play.Frame({.pad = PadBomb});
            ++held;
        }
        if (c.frames == 0) {
            EXPECT_EQ(Player().iceWait, 0);
            EXPECT_FLOAT_EQ(IcePower, 30);
            continue;
        }
        EXPECT_EQ(held, 31) << "the bomb key held for more than 30 frames";
        EXPECT_EQ(IcePower, 0);
        int frames = 1;
        while (Player().iceWait > 0) {
            play.Frame({.pad = PadBomb});
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.power;
    }
}

TEST_F(ShotAbilitiesTest, TheFreezeTakesShotsWithinReachUntilItsLastFiftyFrames) {
    // Shots of radius 4 just inside and just outside 80 + 4 of the player's
    // centre; a bomb-proof one freezes like any other.
    Bullet* inside = PlaceShot(PlayerX() - 83.9f, PlayerY(), 4, 3, 2);
    Bullet* outside = PlaceShot(PlayerX(), PlayerY() + 84.1f, 4, 3, 2);
    Bullet* proof = PlaceShot(PlayerX(), PlayerY() - 60, 4, 5, 7);
    proof->bombProof = 1;
    (void)inside;
    IcePower = 100;
    StartFreeze();
    EXPECT_EQ(BulletPool->Count(), 1);
    EXPECT_EQ(BulletPool->active->next, outside);
    ASSERT_EQ(IcePool->Count(), 2);
    Ice* first = static_cast<Ice*>(IcePool->active->next);
    EXPECT_FLOAT_EQ(first->x, PlayerX() - 83.9f);
    EXPECT_EQ(first->kind, 3);
    EXPECT_EQ(first->colour, 2);
    EXPECT_FLOAT_EQ(static_cast<float>(first->angle), 0.5f);
    EXPECT_EQ(first->radius, 20);
    EXPECT_EQ(Score, 200) << "100 for each frozen shot outside a boss phase";

    // 170 frames freeze (the first included), the last 50 do not.
    play.Run(168, [](int) { return PlayInput{}; });
    EXPECT_EQ(Player().iceWait, 51);
    PlaceShot(PlayerX() - 50, PlayerY(), 4);
    play.Frame();
    EXPECT_EQ(IcePool->Count(), 3);
    PlaceShot(PlayerX() + 50, PlayerY(), 4);
    play.Frame();
    EXPECT_EQ(IcePool->Count(), 3) << "frozen in the 50th frame before the end";
    EXPECT_EQ(BulletPool->Count(), 2);
}

TEST_F(ShotAbilitiesTest, FrozenShotsScoreToTheGrazeBonusDuringABossPhase) {
    PhaseTimer = 5000;  // counted only in a battle, so it stands still here
    PlaceShot(PlayerX() - 60, PlayerY(), 4);
    PlaceShot(PlayerX() + 60, PlayerY(), 4);
    IcePower = 100;
    StartFreeze();
    EXPECT_EQ(IcePool->Count(), 2);
    EXPECT_EQ(GrazeBonus, 240);
    EXPECT_EQ(Score, 0);
}

// Ice stands, flashes for its first seven drawn frames, takes its toll of the
// enemies it touches when the freeze ends, and the rest melts in 20 frames.
TEST_F(ShotAbilitiesTest, IceStandsThenHitsTheEnemiesAndMelts) {
    StillEnemy* enemy = PlaceEnemy(PlayerX() - 200, PlayerY() - 100);
    enemy->hp = enemy->maxHp = 2000;
    for (int i = 0; i < 3; ++i) PlaceShot(PlayerX() - 40 + 30 * i, PlayerY() - 50, 4);
    IcePower = 35;  // 77 frames
    StartFreeze();
    ASSERT_EQ(IcePool->Count(), 3);
    // Two ices that touch the enemy, put there by hand.
    PlaceIce(enemy->x + 10, enemy->y, 7);
    PlaceIce(enemy->x, enemy->y + 10, 7);
    Ice* ice = static_cast<Ice*>(IcePool->active->next);
    EXPECT_EQ(ice->flash, 6) << "drawn once in the frame that made it";
    play.Run(10);
    EXPECT_EQ(ice->flash, 0);
    EXPECT_EQ(ice->vanish, 0);
    while (Player().iceWait > 1) play.Frame();
    EXPECT_EQ(IcePool->Count(), 5);
    play.Frame();  // the freeze ends; the ice's own pass takes the first melting frame
    EXPECT_EQ(enemy->hp, 1600);
    EXPECT_EQ(IcePool->Count(), 3);
    EXPECT_EQ(ice->vanish, IceMeltFrames - 1);
    play.Run(18);
    EXPECT_EQ(IcePool->Count(), 3);
    EXPECT_EQ(ice->vanish, 1);
    play.Frame();
    EXPECT_EQ(IcePool->Count(), 0);
}

// Ice goes when it stands outside the room less its 16-pixel margin or on a wall.
TEST_F(ShotAbilitiesTest, IceOutsideTheRoomOrOnAWallGoes) {
    ASSERT_GT(MapObjectPool->Count(), 0);
    const CMover* wall = static_cast<CMover*>(MapObjectPool->active->next);
    struct Case {
        float x, y;
        bool stays;
    } cases[] = {{PlayerX() + 100, PlayerY() - 100, true}, {15.9f, 600, false}, {16, 600, true},
                 {1264, 600, true},  {1264.1f, 600, false},  {600, 1270, false},
                 {wall->x + wall->radius / 2, wall->y + wall->radius / 2, false}};
    for (const Case& c : cases) {
        ClearTaskPool(IcePool);
        PlaceIce(c.x, c.y);
        play.Frame();
        EXPECT_EQ(IcePool->Count(), c.stays ? 1 : 0) << c.x << "," << c.y;
    }
}

// Ice of a shot kind or colour outside the image table shows only its ice
// overlay, and melts unseen.
TEST_F(ShotAbilitiesTest, IceOfAnUnknownShotImageDrawsOnlyWhatExists) {
    struct Case {
        int kind, colour;
        bool shotImage;
    } cases[] = {{3, 2, true}, {4, 4, true}, {20, 2, false}, {-1, 0, false}, {3, 10, false}, {3, -1, false}};
    for (const Case& c : cases) {
        ClearTaskPool(IcePool);
        Ice* ice = new (TakeSlot<Ice>(IcePool)) Ice(PlayerX() + 100, PlayerY() - 100, 0, c.kind, c.colour, 20);
        ice->onScreen = 1;
        headless::ClearRecords();
        ice->Draw();
        std::vector<int> handles;
        for (const headless::DrawRecord& d : headless::Draws()) handles.push_back(d.handle);
        if (c.shotImage)
            EXPECT_EQ(handles, (std::vector<int>{BulletImage[c.kind][c.colour], IceBulletImage[1]}));
        else
            EXPECT_EQ(handles, (std::vector<int>{IceBulletImage[1]}));
        ice->vanish = 10;
        headless::ClearRecords();
        ice->Draw();
        handles.clear();
        for (const headless::DrawRecord& d : headless::Draws())
            if (d.call == "DrawRotaGraphF") handles.push_back(d.handle);
        // The melt shows the small shot of the ice's colour, when there is one.
        if (c.colour >= 0 && c.colour < 10)
            EXPECT_EQ(handles, (std::vector<int>{BulletImage[1][c.colour]}));
        else
            EXPECT_TRUE(handles.empty());
    }
}

}  // namespace
