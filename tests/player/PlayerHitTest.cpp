#include "PlayerWorld.h"
#include "game/player/PlayerHit.h"
#include "game/shot/BulletFactory.h"

namespace {

// The player at screen (320, 240) with its feet at (320, 264), in a room
// whose camera is off the corner so that world and screen differ.
class PlayerHit : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        CameraX = 100;
        CameraY = 50;
        player = MakePlayer(320, 240);
    }
    // A shot dx, dy from the player's feet.
    static Bullet* ShotAtFeet(float dx, float dy, float radius) {
        return MakeShot(static_cast<float>(320 + dx + CameraX), static_cast<float>(264 + dy + CameraY), radius);
    }
    MyShip* player = nullptr;
};

TEST_F(PlayerHit, HitsInsideTheRadiusSumAndGrazesWithinThreeAndAHalfPlayerRadii) {
    struct Case {
        float dx, dy;
        bool hit, graze;
    } const cases[] = {
        {9.99f, 0, true, false},   // shot radius 4 + player radius 6
        {10, 0, false, true},      // touching is no hit
        {0, -10, false, true},
        {24.99f, 0, false, true},  // 4 + 21
        {25, 0, false, false},
        {0, -24, false, true},     // the centre of the sprite is not what is hit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        player->hp = 1800;
        player->hitWait = 0;
        GrazeCount = 0;
        Bullet* shot = ShotAtFeet(c.dx, c.dy, 4);
        EXPECT_FALSE(player->Judge(BulletPool));
        EXPECT_EQ(player->hp < 1800, c.hit);
        EXPECT_EQ(BulletPool->Count(), c.hit ? 0 : 1);
        EXPECT_EQ(GrazeCount, c.graze ? 1 : 0);
        if (!c.hit) {
            EXPECT_EQ(shot->grazed, c.graze ? 1 : 0);
            delete shot;
        }
    }
}

TEST_F(PlayerHit, DamageByDifficulty) {
    struct Case {
        int nanido;
        double hitLoss, waitLoss;
        int rankBefore, rankAfter;
    } const cases[] = {
        {0, 32, 1.6, 300, 210},
        {1, 39.2, 16.0 / 7, 600, 420},
        {2, 46.4, 4, 900, 630},
        {3, 53.6, 16, 1200, 1200},  // no rank loss on lunatic
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nanido);
        Nanido = c.nanido;
        RankGauge = c.rankBefore;
        player->hp = 1000;
        player->hitWait = 0;
        SoundEffectRequest[SeHit] = 0;
        ShotAtFeet(0, 0, 4);
        player->Judge(BulletPool);
        EXPECT_NEAR(player->hp, 1000 - c.hitLoss, 1e-9);
        EXPECT_EQ(player->hitWait, PlayerHitWait);
        EXPECT_EQ(SoundEffectRequest[SeHit], 1);
        EXPECT_EQ(RankGauge, c.rankAfter);

        // Hit again during the wait: less damage, and nothing else.
        player->hp = 1000;
        player->hitWait = 50;
        SoundEffectRequest[SeHit] = 0;
        ShotAtFeet(0, 0, 4);
        player->Judge(BulletPool);
        EXPECT_NEAR(player->hp, 1000 - c.waitLoss, 1e-9);
        EXPECT_EQ(player->hitWait, 50);
        EXPECT_EQ(SoundEffectRequest[SeHit], 0);
        EXPECT_EQ(RankGauge, c.rankAfter);
        EXPECT_EQ(BulletPool->Count(), 0);
    }
}

TEST_F(PlayerHit, AShotGrazesOnceAndNeverDuringTheHitWait) {
    Bullet* shot = ShotAtFeet(15, 0, 4);
    player->Judge(BulletPool);
    player->Judge(BulletPool);
    EXPECT_EQ(GrazeCount, 1);
    EXPECT_EQ(Score, 300);
    EXPECT_FLOAT_EQ(IcePower, 5);
    EXPECT_EQ(RankGauge, 1);
    delete shot;

    player->hitWait = 5;
    ShotAtFeet(15, 0, 4);
    player->Judge(BulletPool);
    EXPECT_EQ(GrazeCount, 1);
}

TEST_F(PlayerHit, GrazeBookkeeping) {
    struct Case {
        const char* name;
        int grazesBefore, phaseTimer, nanido, rankBefore;
        float iceBefore;
        int wantScore, wantBonus, wantRank;
        float wantIce;
    } const cases[] = {
        {"ice power may pass 100 once", 0, 0, 1, 0, 99, 300, 0, 1, 104},
        {"and stops there", 0, 0, 1, 0, 100, 300, 0, 1, 100},
        {"the 1499th graze scores", 1498, 0, 1, 0, 0, 300, 0, 1, 5},
        {"the 1500th does not", 1499, 0, 1, 0, 0, 0, 0, 1, 5},
        {"a boss phase pays into its bonus", 5000, 1, 1, 0, 0, 0, 600, 1, 5},
        {"the rank gauge stops at its cap", 0, 0, 0, 300, 0, 300, 0, 300, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GrazeCount = c.grazesBefore;
        PhaseTimer = c.phaseTimer;
        Nanido = c.nanido;
        RankGauge = c.rankBefore;
        IcePower = c.iceBefore;
        Score = 0;
        GrazeBonus = 0;
        Bullet* shot = ShotAtFeet(0, 20, 4);
        player->Judge(BulletPool);
        EXPECT_EQ(GrazeCount, c.grazesBefore + 1);
        EXPECT_EQ(Score, c.wantScore);
        EXPECT_EQ(GrazeBonus, c.wantBonus);
        EXPECT_EQ(RankGauge, c.wantRank);
        EXPECT_FLOAT_EQ(IcePower, c.wantIce);
        delete shot;
    }
}

TEST_F(PlayerHit, LivesThenTheDeathWaitEndPlay) {
    player->lives = 1;
    player->hp = 10;
    ShotAtFeet(0, 0, 4);
    player->Judge(BulletPool);
    EXPECT_EQ(player->lives, 0);
    EXPECT_DOUBLE_EQ(player->hp, 1800);

    player->hitWait = 0;
    player->hp = 10;
    ShotAtFeet(0, 0, 4);
    player->Judge(BulletPool);
    EXPECT_DOUBLE_EQ(player->hp, 0);
    EXPECT_EQ(player->deathWait, PlayerDeathWait);

    // While dying a hit costs nothing more, yet renews the wait and the sound.
    player->hitWait = 0;
    player->hp = 500;
    SoundEffectRequest[SeHit] = 0;
    ShotAtFeet(0, 0, 4);
    EXPECT_FALSE(player->Judge(BulletPool));
    EXPECT_DOUBLE_EQ(player->hp, 500);
    EXPECT_EQ(player->hitWait, PlayerHitWait);
    EXPECT_EQ(SoundEffectRequest[SeHit], 1);

    // A jump holds the countdown.
    player->jumping = 1;
    for (int i = 0; i < 500; ++i) EXPECT_FALSE(player->Judge(BulletPool));
    player->jumping = 0;
    // 150 judged frames from the one that started the wait.
    int judged = 1;
    do ++judged;
    while (!player->Judge(BulletPool));
    EXPECT_EQ(judged, PlayerDeathWait);
}

TEST_F(PlayerHit, NoHitPointsLeftDuringTheWaitCostsALifeOnlyLater) {
    player->lives = 1;
    player->hp = 0;
    player->hitWait = 60;
    ShotAtFeet(0, 0, 4);
    player->Judge(BulletPool);
    EXPECT_EQ(player->lives, 1);
    EXPECT_DOUBLE_EQ(player->hp, 0);

    // An enemy's touch takes nothing during the wait, but the life goes.
    Dot* enemy = PlaceDot(EnemyPool, 420, 314, 16);
    player->Judge(BulletPool);
    EXPECT_EQ(player->lives, 0);
    EXPECT_DOUBLE_EQ(player->hp, 1800);
    delete enemy;
}

TEST_F(PlayerHit, EnemiesHurtOnTouchAndKeepTheWaitToppedUp) {
    RankGauge = 500;
    // Radius 16 + 6: touching from 21.9 pixels, not from 22.
    Dot* enemy = PlaceDot(EnemyPool, 420 + 21.9f, 314, 16);
    PlaceDot(EnemyPool, 420 + 22, 314, 16);
    Dot* hidden = PlaceDot(EnemyPool, 420, 314, 16);
    hidden->onScreen = 0;
    player->Judge(BulletPool);
    EXPECT_DOUBLE_EQ(player->hp, 1770);
    EXPECT_EQ(player->hitWait, PlayerHitWait);
    player->hitWait = 30;
    player->Judge(BulletPool);
    EXPECT_DOUBLE_EQ(player->hp, 1770);
    EXPECT_EQ(player->hitWait, PlayerHitWait);
    EXPECT_EQ(SoundEffectRequest[SeHit], 0);
    EXPECT_EQ(RankGauge, 500);
    delete enemy;
}

TEST_F(PlayerHit, NothingReachesAJumpingPlayerOrTheDecoy) {
    MyShip* decoy = MakeDecoy(420, 314);
    player->jumping = 1;
    ShotAtFeet(0, 0, 4);
    PlaceDot(EnemyPool, 420, 314, 16);
    EXPECT_FALSE(player->Judge(BulletPool));
    EXPECT_FALSE(decoy->Judge(BulletPool));
    EXPECT_DOUBLE_EQ(player->hp, 1800);
    EXPECT_DOUBLE_EQ(decoy->hp, 1800);
    EXPECT_EQ(BulletPool->Count(), 1);
    EXPECT_EQ(GrazeCount, 0);
}

TEST_F(PlayerHit, AVanishingShotStillHitsAndGrazes) {
    Bullet* grazing = ShotAtFeet(15, 0, 4);
    grazing->vanish = 10;
    ShotAtFeet(0, 0, 4)->vanish = 10;
    player->Judge(BulletPool);
    EXPECT_LT(player->hp, 1800);
    EXPECT_EQ(GrazeCount, 1);
}

TEST_F(PlayerHit, OffScreenShotsAreNotTested) {
    Bullet* shot = ShotAtFeet(0, 0, 4);
    shot->onScreen = 0;
    player->Judge(BulletPool);
    EXPECT_DOUBLE_EQ(player->hp, 1800);
    EXPECT_EQ(BulletPool->Count(), 1);
}

TEST_F(PlayerHit, AHitCancelsTheDecoySpecial) {
    SelectedCharacter = 0;
    player->decoyOn = 1;
    player->decoyFrame = 300;
    MakeDecoy(600, 600);
    ShotAtFeet(0, 0, 4);
    player->Judge(BulletPool);
    EXPECT_EQ(player->decoyOn, 0);
    EXPECT_EQ(player->decoyFrame, 0);
    EXPECT_EQ(MyShipPool->Count(), 1);
    // From the next step on the world position is published again.
    player->Move();
    EXPECT_FLOAT_EQ(PlayerWorldX, 420);
}

// The enemies' next shot is launched at the speed factor of the gauge as the
// player's graze, hit or rank item left it, not at a stale copy.
TEST_F(PlayerHit, GaugeChangesReachTheSpeedOfTheNextShot) {
    enum Event { Graze, Hit, RankItem };
    struct Case {
        const char* name;
        int nanido, rankBefore;
        Event event;
        float speed;  // of a shot fired at speed 4
    } const cases[] = {
        {"graze up to the cap on normal", 1, 599, Graze, 3.75f},
        {"hit on hard", 2, 900, Hit, 3.7875f},
        {"rank item on lunatic", 3, 1100, RankItem, 4.5f},
        {"hit on lunatic keeps the gauge", 3, 1200, Hit, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Nanido = c.nanido;
        RankGauge = c.rankBefore;
        player->hitWait = 0;
        if (c.event == RankItem) {
            Item* item = MakeItem(0, 0, ItemRank1, -1);
            ApplyItem(item);
            delete item;
        } else {
            Bullet* shot = ShotAtFeet(c.event == Hit ? 0.0f : 15.0f, 0, 4);
            player->Judge(BulletPool);
            if (c.event == Graze) delete shot;
        }
        CreateBullet(0, 0, 2, 0, 600, 600, 3, 0, 0, 0, 0, 4, 0);
        const Bullet* fired = static_cast<Bullet*>(BulletPool->active->prev);
        EXPECT_FLOAT_EQ(fired->speed, c.speed);
        delete fired;
    }
}

}  // namespace
