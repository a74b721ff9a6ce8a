// The shot game's play scene and stage, played through the harness.
#include <cmath>

#include <gtest/gtest.h>

#include "app/SceneSwitch.h"
#include "game/GameGlobals.h"
#include "game/scene/PlayScene.h"
#include "menu/MenuHolder.h"
#include "menu/ResultScreen.h"
#include "menu/ScoreTable.h"
#include "shell/Resources.h"
#include "game/player/CBullet.h"
#include "game/player/Ice.h"
#include "game/scene/IceChain.h"
#include "game/scene/ShotGame_Body.h"
#include "game/stage/MapObject.h"
#include "game/stage/SGStage.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Resources.h"
#include "support/ShotPlay.h"

namespace {

class ShotGameTest : public ShotPlay {};

// An ordinary enemy of the given kind killed at (x, y) in the first room:
// its points, its mark in KilledEnemies and one counter-burst where it stood.
void ExpectKilled(const MakeLog& log, int kind, float x, float y) {
    EXPECT_EQ(Score, 800);
    EXPECT_EQ(KilledEnemies[2][2][kind], 1);
    ASSERT_EQ(log.Count("Bullet039"), 1) << "the counter-burst";
    for (const MakeRecord& r : MakeLog::records())
        if (std::string(r.maker) == "Bullet039") {
            EXPECT_FLOAT_EQ(r.x, x);
            EXPECT_FLOAT_EQ(r.y, y);
        }
}

TEST_F(ShotGameTest, RunsOnItsOwnStageWithIceAndNoEvents) {
    EXPECT_NE(dynamic_cast<SGStage*>(&play.StageNow()), nullptr);
    EXPECT_EQ(ShotMode, 1);
    ASSERT_NE(IcePool, nullptr);
    EXPECT_EQ(IcePool->capacity, 4000);
    // The story game's start room opens with a talk; the shot game's has no events at all.
    EXPECT_EQ(IbentPool->Count(), 0);
    EXPECT_EQ(TextIbentPool->Count(), 0);
    EXPECT_EQ(play.Run(60), ' ');
    EXPECT_EQ(play.StageNow().ibentRunning, 0);
}

TEST(ShotGameSceneTest, LeavingThePlayReleasesTheIcePool) {
    {
        PlayHarness play({.stage = 0, .character = 3, .gameData = KELVORRA_GAME_DATA});
        play.Start();
        ASSERT_NE(IcePool, nullptr);
        ShotPlay::PlaceIce(600, 600);
    }
    EXPECT_EQ(IcePool, nullptr);
    EXPECT_EQ(EnemyPool, nullptr);
}

// The menus' 'I' starts a shot game for the fourth character; its end goes
// to the score screen, which files the score under that character.
TEST(ShotGameSceneTest, TheMenusLetterPlaysTheShotGameAndItsScoreIsFiled) {
    PlayHarness harness({.stage = 0, .character = 3, .gameData = KELVORRA_GAME_DATA});
    LoadStartupData();
    SceneMaker = {MakeMenuHolder, MakeStoryGame, MakeShotGame, MakeGameClearScreen, MakeScoreScreen};
    SelectedCharacter = 0;
    SelectedStage = 0;
    Nanido = 2;
    CurrentScene = MakeMenuHolder();
    SceneStateNow = SceneMenus;
    SwitchScene('I');
    ASSERT_EQ(SceneStateNow, ScenePlay);
    EXPECT_EQ(SelectedCharacter, 3);
    PlayScene* scene = dynamic_cast<PlayScene*>(CurrentScene);
    ASSERT_NE(scene, nullptr);
    ShotGame_Body* body = dynamic_cast<ShotGame_Body*>(scene->body);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(CurrentScene->Step(), ' ');
    Score = 4321;
    body->stage->stageOver = 1;
    body->stage->cleared = 1;
    const char letter = CurrentScene->Step();
    EXPECT_EQ(letter, 'E');
    SwitchScene(letter);
    EXPECT_EQ(SceneStateNow, SceneResult);
    EXPECT_EQ(IcePool, nullptr) << "the play was deleted";
    EXPECT_EQ(StoredScore(3, 0, 2, 0), 4321);
    delete CurrentScene;
    CurrentScene = nullptr;
}

TEST_F(ShotGameTest, PlayerShotsWearAnEnemyDownAndItDiesAtOnce) {
    StillEnemy* enemy = PlaceEnemy(PlayerX(), PlayerY() - 200, 5);
    ASSERT_NE(enemy, nullptr);
    const float ex = enemy->x, ey = enemy->y;
    MakeLog log;
    int frames = 0;
    while (EnemyPool->Count() > 0 && frames < 400) {
        ASSERT_EQ(play.Frame({.pad = PadSkip}), ' ');
        ++frames;
        if (EnemyPool->Count() > 0) {
            ASSERT_GE(enemy->hp, 0) << "alive below 0 hit points";
        }
    }
    ASSERT_EQ(EnemyPool->Count(), 0) << "the enemy outlived " << frames << " frames of fire";
    // 1000 hit points take eleven shots (at 0 it still stands); the later
    // shots fly on.
    EXPECT_EQ(log.Count("CBullet") - CBulletPool->Count(), 11);
    ExpectKilled(log, 5, ex, ey);
    EXPECT_FLOAT_EQ(IcePower, 22);
}

// When the freeze ends each enemy takes 200 hit points for each ice it
// touches; one that falls below 0 dies as a shot-down one does, takes no more
// ice, and is gone by the end of the frame.
TEST_F(ShotGameTest, IceAtTheFreezesEndCanKillAnEnemy) {
    struct Case {
        int hp;
        bool dies;
        int iceLeft;  // of three touching ices
    } cases[] = {{300, true, 1}, {600, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        ClearTaskPool(EnemyPool);
        ClearTaskPool(IcePool);
        Score = 0;
        KilledEnemies[2][2][4] = 0;
        StillEnemy* enemy = PlaceEnemy(PlayerX() - 200, PlayerY() - 100, 4);
        enemy->hp = c.hp;
        const float ex = enemy->x, ey = enemy->y;
        for (int i = 0; i < 3; ++i) PlaceIce(enemy->x + 5 * i, enemy->y);
        IcePower = 0;
        Player().iceWait = 1;  // the freeze's last frame
        MakeLog log;
        ASSERT_EQ(play.Frame(), ' ');
        EXPECT_EQ(IcePool->Count(), c.iceLeft);
        EXPECT_FLOAT_EQ(IcePower, 0) << "ice hits give no power";
        if (!c.dies) {
            ASSERT_EQ(EnemyPool->Count(), 1);
            EXPECT_EQ(enemy->hp, 0) << "0 hit points is still alive";
            EXPECT_EQ(Score, 0);
            EXPECT_EQ(log.Count("Bullet039"), 0);
            continue;
        }
        EXPECT_EQ(EnemyPool->Count(), 0);
        ExpectKilled(log, 4, ex, ey);
    }
}

// The judge looks at the player first: a death wait that runs out ends the
// play before any shot of that frame hits an enemy.
TEST_F(ShotGameTest, AnEndedDeathWaitEndsThePlayBeforeTheShotsHit) {
    StillEnemy* enemy = PlaceEnemy(PlayerX() + 150, PlayerY() - 150);
    new (TakeSlot<CBullet>(CBulletPool)) CBullet(enemy->x, enemy->y, 0, 0, 16);
    Player().deathWait = 1;
    EXPECT_EQ(play.Frame(), 'E');
    EXPECT_EQ(enemy->hp, 1000);
    EXPECT_EQ(CBulletPool->Count(), 1);
}

// Unlike the story game's, the shot game's pushable blocks stop no enemy shot.
TEST_F(ShotGameTest, EnemyShotsPassThroughPushableBlocks) {
    const float x = PlayerX() + 100, y = PlayerY() - 150;
    new (TakeSlot<MapObject001>(MapObject001Pool)) MapObject001(x, y);
    PlaceShot(x, y, 4);
    ASSERT_EQ(play.Frame(), ' ');
    EXPECT_EQ(BulletPool->Count(), 1);
}

// A shot touching standing ice freezes into new ice of its own, which
// passes the freeze on only once its seven-frame flash has been drawn out.
TEST_F(ShotGameTest, TheFreezeSpreadsFromIceOnceItsFlashIsOver) {
    const float x = PlayerX() + 100, y = PlayerY() - 150;
    PlaceIce(x, y, 0);
    Bullet* first = PlaceShot(x + 20, y, 4, 5, 6);   // touches the standing ice
    Bullet* second = PlaceShot(x + 42, y, 4, 3, 1);  // touches only where the first one stands
    (void)first;
    ASSERT_EQ(play.Frame(), ' ');
    ASSERT_EQ(BulletPool->Count(), 1);
    EXPECT_EQ(BulletPool->active->next, second);
    ASSERT_EQ(IcePool->Count(), 2);
    Ice* made = static_cast<Ice*>(IcePool->active->prev);
    EXPECT_FLOAT_EQ(made->x, x + 20);
    EXPECT_EQ(made->kind, 5);
    EXPECT_EQ(made->colour, 6);
    EXPECT_FLOAT_EQ(static_cast<float>(made->angle), 0.5f);
    EXPECT_EQ(made->radius, 20);
    EXPECT_EQ(made->flash, IceFlashFrames);
    EXPECT_EQ(Score, 100);
    play.Run(6);
    EXPECT_EQ(made->flash, 1);
    EXPECT_EQ(BulletPool->Count(), 1) << "still flashing";
    play.Frame();
    EXPECT_EQ(BulletPool->Count(), 0);
    EXPECT_EQ(IcePool->Count(), 3);
    EXPECT_EQ(Score, 200);
}

TEST_F(ShotGameTest, WhatTheSpreadingFreezeTakesAndScores) {
    struct Case {
        const char* what;
        int iceCount;         // standing ices touching the shot
        int16_t flash, vanish;  // of those ices
        int phaseTimer;
        bool poolFull;
        int frozen, newIce, score, grazeBonus;
    } cases[] = {
        {"one ice", 1, 0, 0, 0, false, 1, 1, 100, 0},
        {"two ices take it once", 2, 0, 0, 0, false, 1, 1, 100, 0},
        {"in a boss phase", 1, 0, 0, 300, false, 1, 1, 0, 120},
        {"a full pool still scores", 1, 0, 0, 0, true, 1, 0, 100, 0},
        {"still flashing", 1, 3, 0, 0, false, 0, 0, 0, 0},
        {"melting", 1, 0, 10, 0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ClearTaskPool(IcePool);
        ClearTaskPool(BulletPool);
        Score = GrazeBonus = 0;
        PhaseTimer = c.phaseTimer;
        const float x = PlayerX() + 100, y = PlayerY() - 150;
        for (int i = 0; i < c.iceCount; ++i) {
            Ice* ice = PlaceIce(x + 10 * i, y, c.flash);
            ice->vanish = c.vanish;
        }
        PlaceShot(x + 5, y - 5, 4);
        while (c.poolFull && PlaceIce(-500, -500, 7)) {
        }
        const int iceBefore = IcePool->Count();
        JudgeIceChain();
        EXPECT_EQ(1 - BulletPool->Count(), c.frozen) << c.what;
        EXPECT_EQ(IcePool->Count() - iceBefore, c.newIce) << c.what;
        EXPECT_EQ(Score, c.score) << c.what;
        EXPECT_EQ(GrazeBonus, c.grazeBonus) << c.what;
    }
    PhaseTimer = 0;
}

TEST(EnemyGaugeTest, PercentOfTheHitPointsLeft) {
    struct Case {
        int hp, maxHp;
        long long percent;
    } cases[] = {
        {1000, 1000, -100}, {500, 1000, -50}, {333, 1000, -33}, {0, 1000, 0}, {-50, 1000, 5},
        {1000, 0, 0},  // a boss refilled with a phase of 0 hit points
        {5, -3, 0},    {2000000000, 1, -200000000000LL},
    };
    for (const Case& c : cases) EXPECT_EQ(EnemyGaugePercent(c.hp, c.maxHp), c.percent) << c.hp << "/" << c.maxHp;
}

// Counts the ring's triangles drawn around each enemy and its frame over them.
TEST_F(ShotGameTest, EveryEnemyOnScreenWearsItsRing) {
    struct Case {
        int hp, maxHp, triangles;
    } cases[] = {{1000, 1000, 4}, {500, 1000, 2}, {240, 1000, 1}, {0, 1000, 1}, {700, 0, 1}};
    for (const Case& c : cases) {
        StillEnemy* e = PlaceEnemy(PlayerX() + 100, PlayerY() - 100);
        e->hp = c.hp;
        e->maxHp = c.maxHp;
        e->onScreen = 1;
    }
    StillEnemy* away = PlaceEnemy(PlayerX() + 2000, PlayerY());
    away->onScreen = 0;
    headless::ClearRecords();
    DrawEnemyGauges();
    std::vector<int> perEnemy;
    int triangles = 0;
    for (const headless::DrawRecord& d : headless::Draws()) {
        if (d.call == "DrawPolygon") {
            EXPECT_EQ(d.handle, EnemyHPGaugeImage[0]);
            ++triangles;
        } else if (d.call == "DrawRotaGraphF" && d.handle == EnemyHPGaugeImage[1]) {
            EXPECT_FLOAT_EQ(d.x, static_cast<float>(PlayerX() + 100 - CameraX));
            perEnemy.push_back(triangles);
            triangles = 0;
        }
    }
    ASSERT_EQ(perEnemy.size(), std::size(cases));
    for (std::size_t i = 0; i < perEnemy.size(); ++i) EXPECT_EQ(perEnemy[i], cases[i].triangles) << i;
}

// The frame's order shows in the draws: the map, the depth-sorted objects in
// pass order where their keys tie (enemy shots, ice, player shots), then the
// enemies' rings.
TEST_F(ShotGameTest, AFrameDrawsSortedObjectsInPassOrderThenTheRings) {
    const float y = PlayerY() - 150;
    PlaceShot(PlayerX() + 40, y, 4, 3, 2);
    PlaceIce(PlayerX() - 40, y, 0);
    void* slot = TakeSlot<CBullet>(CBulletPool);
    CBullet* mine = new (slot) CBullet(PlayerX() + 120, y + 7, -3.14159265f / 2, 7, 16);  // lands on y
    StillEnemy* enemy = PlaceEnemy(PlayerX() - 200, PlayerY() + 100);
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(play.Frame(), ' ');
    ASSERT_FLOAT_EQ(mine->y, y);
    std::vector<int> order;
    int firstRing = -1, lastSorted = -1, i = 0;
    for (const headless::DrawRecord& d : headless::Draws()) {
        if (d.handle == BulletImage[3][2] && d.y == static_cast<float>(y - CameraY)) {
            order.push_back(d.x < PlayerX() - CameraX ? 1 : 0);  // the ice's shot image, or the enemy shot
            lastSorted = i;
        }
        if (d.handle == IceBulletImage[0]) {
            order.push_back(2);
            lastSorted = i;
        }
        if (d.call == "DrawPolygon" && firstRing < 0) firstRing = i;
        ++i;
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_GT(firstRing, lastSorted);
    EXPECT_EQ(headless::Draws().front().drawMode, DX_DRAWMODE_BILINEAR);
}

}  // namespace
