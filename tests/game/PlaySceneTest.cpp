#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/SceneSwitch.h"
#include "game/GameGlobals.h"
#include "game/foe/Enemy.h"
#include "game/scene/Game_Body.h"
#include "game/stage/MapObject.h"
#include "game/stage/Stage.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Input.h"
#include "shell/Resources.h"
#include "game/scene/PlayScene.h"
#include "support/PlayHarness.h"
#include "support/TempGameFolder.h"

namespace {

TEST(PlaySceneTest, AStageWithoutFilesStillPlays) {
    headless::UseHeadlessBackend();
    TempGameFolder folder;
    SelectedStage = 0;
    SelectedCharacter = 0;
    Game_Body* body = new Game_Body();
    ASSERT_NE(EnemyPool, nullptr);
    EXPECT_EQ(CurrentStage, body->stage);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(body->Run(), ' ');
    delete body;
    EXPECT_EQ(EnemyPool, nullptr);
    EXPECT_EQ(CurrentStage, nullptr);
}

class StoryPlay : public ::testing::Test {
protected:
    PlayHarness play{{.stage = 0, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA}};
    void SetUp() override { play.Start(); }
};

TEST_F(StoryPlay, ANewStageStartsInItsStartRoom) {
    Stage& s = play.StageNow();
    EXPECT_EQ(s.roomRow, 2);
    EXPECT_EQ(s.roomColumn, 2);
    EXPECT_EQ(s.entryX, 19);
    EXPECT_EQ(s.entryY, 25);
    EXPECT_EQ(CameraX, 304);
    EXPECT_EQ(CameraY, 576);
    EXPECT_EQ(SavedHP, 1800);
    EXPECT_EQ(SavedBom, 3);
    EXPECT_EQ(SavedLives, 1);
    for (int room : s.clearedRooms) EXPECT_EQ(room, -1);
    EXPECT_EQ(IbentFlag, 0);
    EXPECT_GT(MapObjectPool->Count(), 0);
    EXPECT_EQ(MapObject001Pool->Count(), 1) << "the start room's pushable object";
    EXPECT_GT(MoveObjectPool->Count(), 0);
    // The start room's tiles are those of room (2, 2) of the map.
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 40; ++c) ASSERT_EQ(s.tiles[r][c], s.map[2][2][r][c]);
}

TEST_F(StoryPlay, ANormalFrameDrawsTilesThenSortedObjectsWithBilinearSampling) {
    Stage& s = play.StageNow();
    ASSERT_EQ(play.Frame(), ' ');
    const auto& draws = headless::Draws();
    std::size_t tileDraws = 0;
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 40; ++c) {
            const double sx = 32 * c + 16 - CameraX, sy = 32 * r + 16 - CameraY;
            if (sx >= -15 && sx <= 655 && sy >= -15 && sy <= 495) tileDraws += s.tiles[r][c] == 1 ? 2 : 1;
        }
    ASSERT_GT(draws.size(), tileDraws);
    for (std::size_t i = 0; i < tileDraws; ++i) ASSERT_EQ(draws[i].call, "DrawRotaGraphF") << i;
    // Then the depth-sorted objects: trees keyed by their tile's top edge
    // (drawn at its centre), the pushable object at its own point.
    float lastKey = -1e9f;
    int sorted = 0;
    for (std::size_t i = tileDraws; i < draws.size(); ++i) {
        const bool decor = draws[i].handle == DecorImage[0] || draws[i].handle == DecorImage[1];
        if (draws[i].call != "DrawRotaGraphF" || !(decor || draws[i].handle == TileImage[0][1])) continue;
        const float key = static_cast<float>(draws[i].y + CameraY - (decor ? 0 : 16));
        EXPECT_GE(key, lastKey) << i;
        lastKey = key;
        ++sorted;
    }
    int onScreen = 0;
    for (TaskPool* pool : {MapObjectPool, MapObject001Pool})
        for (const CMover* m : PlayHarness::Members(pool)) onScreen += m->onScreen;
    EXPECT_EQ(sorted, onScreen);
    for (const auto& d : draws) {
        if (d.call == "DrawRotaGraphF") {
            EXPECT_EQ(d.drawMode, DX_DRAWMODE_BILINEAR);
        }
    }
}

TEST_F(StoryPlay, ModesAnswerTheirLetters) {
    Stage& s = play.StageNow();
    s.stageOver = 1;
    EXPECT_EQ(play.Frame(), 'T') << "ended by quitting";
    s.cleared = 1;
    EXPECT_EQ(play.Frame(), 'E');
    s.roomChange = 1;
    EXPECT_EQ(play.Frame(), ' ') << "a stage that is over waits for the fade";
    s.paused = 1;
    EXPECT_EQ(play.Frame(), ' ');
}

TEST_F(StoryPlay, TheRoomChangeFadesOutLoadsAtFrame50AndFadesIn) {
    Stage& s = play.StageNow();
    ItemTaken[0] = 1;  // the start room's first item was picked up
    KeyConfigTable[KeySlotPause] = -3;  // a damaged key configuration is skipped
    s.roomCode = 22;
    s.entryX = 19;
    s.entryY = 34;
    s.roomChange = 1;
    s.bossBattle = 1;  // a battle left behind does not follow the player
    PhaseTimer = 500;
    std::vector<int> alphas;
    for (int frame = 0; frame < 100; ++frame) {
        headless::ClearRecords();
        ASSERT_EQ(play.Frame(), ' ');
        for (const auto& d : headless::Draws())
            if (d.call == "DrawBox" && d.x == 0 && d.y == 0 && d.x2 == 640 && d.y2 == 480) alphas.push_back(d.blendParam);
        if (frame == 49) {
            EXPECT_EQ(s.roomRow, 2) << "still the old room";
        }
        if (frame == 50) {
            EXPECT_EQ(s.roomRow, 1);
        }
    }
    KeyConfigTable[KeySlotPause] = DefaultKeyConfig[KeySlotPause];
    ASSERT_EQ(alphas.size(), 100u);
    EXPECT_EQ(alphas[0], 0);
    EXPECT_EQ(alphas[49], 245);
    EXPECT_EQ(alphas[50], 255);
    EXPECT_EQ(alphas[51], 250);
    EXPECT_EQ(alphas[99], 10);
    EXPECT_EQ(s.roomChange, 0);
    EXPECT_EQ(s.changeFrame, 0);
    EXPECT_EQ(s.roomRow, 1);
    EXPECT_EQ(s.roomColumn, 2);
    EXPECT_EQ(CurrentRoomRow, 1);
    EXPECT_EQ(CurrentRoomColumn, 2);
    EXPECT_EQ(s.bossBattle, 0);
    EXPECT_EQ(PhaseTimer, 0);
    EXPECT_EQ(s.itemTable->kind[2][2][0], -1) << "a picked item does not come back";
    EXPECT_EQ(s.itemTable->kind[2][2][1], 1);
    for (int t : ItemTaken) EXPECT_EQ(t, 0);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 40; ++c) ASSERT_EQ(s.tiles[r][c], s.map[1][2][r][c]);
    // Entry tile (19, 34): X 624, Y 1104.
    EXPECT_EQ(CameraX, 304);
    EXPECT_EQ(CameraY, 800);
    EXPECT_EQ(play.Frame(), ' ');
}

TEST_F(StoryPlay, AnExitOutsideTheGridReloadsTheCurrentRoom) {
    Stage& s = play.StageNow();
    const int mapObjects = MapObjectPool->Count();
    for (int target : {0, 7, 15, 60, -12}) {
        s.ChangeRoom(target);
        EXPECT_EQ(s.roomRow, 2) << target;
        EXPECT_EQ(s.roomColumn, 2) << target;
        EXPECT_EQ(MapObjectPool->Count(), mapObjects);
    }
}

// A story game of stage 0 in an empty game folder: no tables, no images.
class BareStoryGame : public ::testing::Test {
protected:
    void SetUp() override {
        headless::UseHeadlessBackend();
        SelectedStage = 0;
        SelectedCharacter = 0;
        game = std::make_unique<Game_Body>();
    }
    void TearDown() override { game.reset(); }
    TempGameFolder folder;
    std::unique_ptr<Game_Body> game;
};

using CameraTest = BareStoryGame;

TEST_F(CameraTest, EntryTilesPlaceTheViewAndThePlayer) {
    Game_Body& body = *game;
    const struct {
        int entryX, entryY;
        double cameraX, cameraY;
    } cases[] = {{19, 25, 304, 576}, {2, 38, 0, 800}, {9, 7, 0, 0}, {30, 32, 640, 800}, {30, 2, 640, 0}};
    // (9, 7): X 304, left band; Y 240, middle band. (30, 32): X 976, right band; Y 1040, middle band.
    for (const auto& c : cases) {
        body.stage->entryX = c.entryX;
        body.stage->entryY = c.entryY;
        ClearPlayPools();
        body.stage->SetupRoom();
        EXPECT_EQ(CameraX, c.cameraX) << c.entryX << "," << c.entryY;
        EXPECT_EQ(CameraY, c.cameraY) << c.entryX << "," << c.entryY;
    }
}

// Stands in one pool: logs its moves, and draws a marker box whose x names
// its pool, so the draw record shows which pool drew when.
std::vector<std::string> PassLog;

class PassProbe : public CMover {
public:
    PassProbe(TaskPool* pool, int index_, std::string name_) : CMover(pool), index(index_), name(std::move(name_)) {
        alive = 1;
        onScreen = 1;
        x = 100;
        y = 100;
    }
    void Move() override { PassLog.push_back(name); }
    void Draw() override { DrawBox(index, -7, index + 1, -6, ColorBlack, TRUE); }
    int index;
    std::string name;
};

// Every pool both play scenes share, each with the name its probe logs.
std::vector<std::pair<TaskPool*, std::string>> NamedPlayPools() {
    return {
        {MyShipPool, "ship"},        {EnemyPool, "enemy"},       {BulletPool, "bullet"},
        {MapObjectPool, "map"},      {MoveObjectPool, "exit"},   {IbentPool, "ibent"},
        {BossFlagPool, "flag"},      {Bullet001Pool, "emitter"}, {ItemPool, "item"},
        {LazerPool, "lazer"},        {IbentObjectPool, "actor"}, {EffectPool, "effect"},
        {SpellCardPool, "spell"},    {CBulletPool, "shot"},      {MapObject001Pool, "push"},
        {TextIbentPool, "sign"},     {WindowEffectPool, "window"},
    };
}

using PassOrder = BareStoryGame;

TEST_F(PassOrder, PassesVisitTheirPoolsInTheirOrder) {
    Game_Body& body = *game;
    ClearPlayPools();
    CameraX = CameraY = 0;
    const std::vector<std::pair<TaskPool*, std::string>> pools = NamedPlayPools();
    for (std::size_t i = 0; i < pools.size(); ++i)
        new (TakeSlot<PassProbe>(pools[i].first)) PassProbe(pools[i].first, static_cast<int>(i), pools[i].second);
    // No status display: the probe in MyShipPool is no player.
    IbentMode = 1;

    // The draw record as pool names, "shadow" for each shadow oval.
    auto drawn = [&pools] {
        std::vector<std::string> out;
        for (const auto& d : headless::Draws()) {
            if (d.call == "DrawOval") out.push_back("shadow");
            if (d.call != "DrawBox" || d.y != -7) continue;
            out.push_back(pools[static_cast<std::size_t>(d.x)].second);
            EXPECT_EQ(d.drawMode, DX_DRAWMODE_BILINEAR) << out.back();
        }
        headless::ClearRecords();
        return out;
    };
    using Names = std::vector<std::string>;
    headless::ClearRecords();
    PassLog.clear();
    body.Update();
    EXPECT_EQ(PassLog, (Names{"map", "flag", "ship", "item", "sign", "push", "enemy", "bullet", "lazer", "emitter",
                              "effect", "window", "shot", "spell"}));
    body.Draw();
    // Equal draw keys keep the order of collection: the run passes' order.
    EXPECT_EQ(drawn(), (Names{"item", "flag", "shadow", "shadow", "map", "ship", "sign", "push", "enemy", "bullet",
                              "lazer", "emitter", "shot", "effect", "window", "spell"}));
    EXPECT_TRUE(body.drawList.entries.empty());
    body.DrawRoomChange();
    EXPECT_EQ(drawn(), (Names{"flag", "item", "sign", "shadow", "shadow", "bullet", "shot", "lazer", "push", "enemy",
                              "emitter", "ship", "effect", "window", "spell"}));
    body.DrawIbent();
    EXPECT_EQ(drawn(), (Names{"ship", "enemy", "actor", "window"}));
    body.DrawIbentEnd();
    EXPECT_EQ(drawn(), (Names{"ship", "enemy", "window"}));
    ClearPlayPools();
    IbentMode = 0;
}

// The enemy pool's probe is an enemy, for the passes that read hit points.
class EnemyProbe : public Enemy {
public:
    explicit EnemyProbe(int index_) : Enemy(100, 100, 0, 16, 0), index(index_) { onScreen = 1; }
    void Move() override { PassLog.push_back("enemy"); }
    void Draw() override { DrawBox(index, -7, index + 1, -6, ColorBlack, TRUE); }
    int index;
};

// The shot game runs the ice after the emitters, moves and draws no boss
// flag, casts no shot shadows, and rings the enemies after the effects.
TEST(ShotPassOrder, PassesVisitTheirPoolsInTheirOrder) {
    PlayHarness play({.stage = 0, .character = 3, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    Game_Body& body = play.Body();
    ClearPlayPools();
    CameraX = CameraY = 0;
    std::vector<std::pair<TaskPool*, std::string>> pools = NamedPlayPools();
    pools.emplace_back(IcePool, "ice");
    for (std::size_t i = 0; i < pools.size(); ++i) {
        const int index = static_cast<int>(i);
        if (pools[i].first == EnemyPool)
            new (TakeEnemySlot<EnemyProbe>()) EnemyProbe(index);
        else
            new (TakeSlot<PassProbe>(pools[i].first)) PassProbe(pools[i].first, index, pools[i].second);
    }
    IbentMode = 1;  // no status display: the probe in MyShipPool is no player

    using Names = std::vector<std::string>;
    PassLog.clear();
    body.Update();
    EXPECT_EQ(PassLog, (Names{"map", "ship", "item", "sign", "push", "enemy", "bullet", "lazer", "emitter", "ice",
                              "effect", "window", "shot", "spell"}));
    headless::ClearRecords();
    body.Draw();
    Names drawn;
    for (const auto& d : headless::Draws()) {
        if (d.call == "DrawOval") drawn.push_back("shadow");
        if (d.call == "DrawRotaGraphF" && d.handle == EnemyHPGaugeImage[1]) drawn.push_back("ring");
        if (d.call == "DrawBox" && d.y == -7) drawn.push_back(pools[static_cast<std::size_t>(d.x)].second);
    }
    EXPECT_EQ(drawn, (Names{"item", "shadow", "map", "ship", "sign", "push", "enemy", "bullet", "lazer", "emitter",
                            "ice", "shot", "effect", "ring", "window", "spell"}));
    ClearPlayPools();
    IbentMode = 0;
}

int Destroyed = 0;

// Owns something, as an event owns its script machine.
class Owner : public CMover {
public:
    explicit Owner(TaskPool* pool) : CMover(pool), held(new int(7)) { alive = 1; }
    ~Owner() override {
        delete held;
        ++Destroyed;
    }
    int* held;
};

TEST(PlaySceneTest, EndingPlayDestroysEveryLiveObject) {
    headless::UseHeadlessBackend();
    TempGameFolder folder;
    SelectedStage = 1;
    SelectedCharacter = 0;
    auto* body = new Game_Body();
    Destroyed = 0;
    for (TaskPool* pool : {IbentPool, EnemyPool, WindowEffectPool, IbentObjectPool})
        new (TakeSlot<Owner>(pool)) Owner(pool);
    new (TakeSlot<Owner>(BulletPool)) Owner(MyShipPool);  // slot from one pool, listed in another
    delete body;
    EXPECT_EQ(Destroyed, 5);
    SelectedStage = 0;
}

TEST(PlaySceneTest, TheMenusLetterGStartsAStoryGame) {
    PlayHarness folder{{.gameData = KELVORRA_GAME_DATA}};
    SelectedStage = 0;
    SelectedCharacter = 1;
    SceneStateNow = SceneMenus;
    CurrentScene = nullptr;
    SwitchScene('G');
    ASSERT_EQ(SceneStateNow, ScenePlay);
    auto* scene = dynamic_cast<PlayScene*>(CurrentScene);
    ASSERT_NE(scene, nullptr);
    headless::ClearRecords();
    EXPECT_EQ(scene->Step(), ' ');
    EXPECT_FALSE(headless::Draws().empty()) << "the start room is drawn";
    delete CurrentScene;
    CurrentScene = nullptr;
    EXPECT_EQ(EnemyPool, nullptr);
}

}  // namespace
