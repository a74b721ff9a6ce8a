#include <climits>
#include <cmath>
#include <memory>

#include "FoeWorld.h"
#include "game/foe/Boss.h"
#include "support/TempGameFolder.h"
#include "game/stage/BossBattle.h"
#include "game/stage/BossFlag.h"

namespace {

// A boss room in the start room of the first stage (row 2, column 2): a boss
// with id 0 and one ordinary enemy, and four phases of 3, 1, 2 and 2 flags.
const char* const EnemyTable =
    "x,y,type,id,colour,extra,pattern\n"
    "-\n"
    "/ row 0\n"
    "/ row 1\n"
    "640,400,1,0,0,0,0\n"
    "300,300,0,1,2,0,-1\n"
    "/ row 2\n";
const char* const FlagTable =
    "hp,column,row\n"
    "1000,10,10,12,10,14,10\n"
    "/\n"
    "1500,10,14\n"
    "/\n"
    "2000,3,3,5,5\n"
    "/\n"
    "3000,20,20,22,22\n";

class BossBattleTest : public FoeWorld {
protected:
    void SetUp() override {
        FoeWorld::SetUp();
        folder = std::make_unique<TempGameFolder>();
    }
    void TearDown() override {
        stage.reset();
        folder.reset();
        FoeWorld::TearDown();
    }

    // Sets the room up with the camera at the room's corner and the player
    // standing away from every flag.
    void EnterBossRoom(const char* flags = FlagTable) {
        folder->Write("datas/enemydata/EnemyData1-2.csv", EnemyTable);
        if (flags) folder->Write("datas/Bossdata/StageBossFlag1_00.csv", flags);
        stage = std::make_unique<Stage>(0);
        Nanido = 1;
        stage->SetupRoom();
        ClearTaskPool(MyShipPool);
        CameraX = CameraY = 0;
        player = PlacePlayer(1000, 1000);
    }

    // The player's feet on the centre of the flag's touch square.
    void StandOn(const BossFlag* flag) {
        player->x = flag->x + 16;
        player->y = flag->y + 16 - 24;
    }
    void StandAway() {
        player->x = 1000;
        player->y = 1000;
    }

    std::vector<BossFlag*> Flags() {
        std::vector<BossFlag*> out;
        ForEachTask<BossFlag>(BossFlagPool, [&](BossFlag* f) { out.push_back(f); });
        return out;
    }

    // One frame of the stage, with the player where the script put it.
    void Frame() { stage->Step(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // Touches every flag of the running phase in turn, one frame each.
    void TouchAllFlags(int count) {
        for (int k = 0; k < count; ++k) {
            std::vector<BossFlag*> flags = Flags();
            ASSERT_EQ(static_cast<int>(flags.size()), k + 1);
            StandOn(flags.back());
            Frame();
            StandAway();
        }
    }

    std::unique_ptr<TempGameFolder> folder;
    std::unique_ptr<Stage> stage;
    MyShip* player = nullptr;
};

TEST_F(BossBattleTest, AStoryBattleFromTheFirstFlagToItsEnd) {
    EnterBossRoom();
    ASSERT_EQ(stage->bossBattle, 1);
    EXPECT_EQ(PhaseTimer, 3600);
    EXPECT_EQ(PhaseTimeLimit, 3600);
    EXPECT_EQ(BossPhaseHP, 1500);
    EXPECT_EQ(SpellBonus, 1000 * 2 * 2);
    ForEachTask<Enemy>(EnemyPool, [](Enemy* e) { EXPECT_EQ(e->hp, 1000); });

    // Phase 0: each touch places the next flag, pointing on to the one after.
    std::vector<BossFlag*> flags = Flags();
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_FLOAT_EQ(flags[0]->x, 320);
    EXPECT_FLOAT_EQ(flags[0]->y, 320);
    EXPECT_DOUBLE_EQ(flags[0]->angle, 0);
    StandOn(flags[0]);
    Frame();
    StandAway();
    flags = Flags();
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0]->counted, 1);
    EXPECT_FLOAT_EQ(flags[1]->x, 384);
    EXPECT_EQ(flags[1]->circleFrame, 1);
    EXPECT_DOUBLE_EQ(flags[1]->angle, 0);
    EXPECT_EQ(FlagsTouched, 1);
    StandOn(flags[1]);
    Frame();
    StandAway();
    flags = Flags();
    ASSERT_EQ(flags.size(), 3u);
    EXPECT_DOUBLE_EQ(flags[2]->angle, -1);  // the last flag points nowhere
    const int timerBefore = PhaseTimer;
    StandOn(flags[2]);
    Frame();
    StandAway();
    EXPECT_TRUE(Flags().empty());
    EXPECT_EQ(PhaseTransitionTimer, 100);
    EXPECT_EQ(stage->bossFlags->Progress(), 0);
    EXPECT_EQ(PhaseTimer, timerBefore);  // the frame that ends the phase no longer counts down
    EXPECT_EQ(Score, 0);                     // phases before the last pay through the tally

    // The transition: 100 frames, the timers stand still.
    Frames(99);
    EXPECT_EQ(BossPhase, 0);
    EXPECT_EQ(PhaseTransitionTimer, 1);
    Frame();
    EXPECT_EQ(BossPhase, 1);
    EXPECT_EQ(PhaseTransitionTimer, 0);
    EXPECT_EQ(BossPhaseHP, 2000);
    EXPECT_EQ(PhaseTimeLimit, 1200);
    EXPECT_EQ(PhaseTimer, 1199);  // the new phase counts from the frame it starts in
    EXPECT_EQ(FlagsTouched, 0);
    EXPECT_EQ(SpellBonus, 4000);  // every phase is worth the first one
    flags = Flags();
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_FLOAT_EQ(flags[0]->y, 448);

    // Phase 1 runs out of time: over without its last flag.
    Frames(1198);
    EXPECT_EQ(PhaseTimer, 1);
    EXPECT_EQ(PhaseTransitionTimer, 0);
    Frame();
    EXPECT_EQ(PhaseTimer, 0);
    EXPECT_EQ(PhaseTransitionTimer, 100);
    Frames(100);
    EXPECT_EQ(BossPhase, 2);
    EXPECT_EQ(PhaseTimeLimit, 2400);
    EXPECT_EQ(BossPhaseHP, 3000);

    TouchAllFlags(2);
    EXPECT_EQ(PhaseTransitionTimer, 100);
    Frames(100);
    ASSERT_EQ(BossPhase, 3);
    EXPECT_EQ(BossPhaseHP, 0);

    // The last phase pays at once: 1800 frames left are worth 50 percent.
    Frames(598);
    ASSERT_EQ(PhaseTimer, 1801);  // the first touch's frame still counts down
    GrazeBonus = 600;
    const int tallied = Score;  // what the tallies of the phases before paid
    TouchAllFlags(2);
    EXPECT_EQ(Score - tallied, (4000 + 600) / 2);
    EXPECT_EQ(SpellBonus, 0);
    EXPECT_EQ(BossPhase, 4);
    EXPECT_EQ(PhaseTransitionTimer, 150);
    EXPECT_EQ(stage->endCount, 149);
    EXPECT_EQ(Flags().size(), 2u);  // the last phase's flags stay

    // The end countdown: over in the 149th frame after, the timer held at 150.
    Frames(148);
    EXPECT_EQ(stage->bossBattle, 1);
    EXPECT_EQ(PhaseTransitionTimer, 150);
    Frame();
    EXPECT_EQ(stage->bossBattle, 0);
    EXPECT_EQ(stage->endCount, 0);
    EXPECT_EQ(PhaseTransitionTimer, 150);
    EXPECT_EQ(Score - tallied, 2300);
    Frames(10);
    EXPECT_EQ(PhaseTransitionTimer, 150);
    EXPECT_EQ(PhaseTimer, 1800);
}

TEST_F(BossBattleTest, TheLastPhaseRunOutOfTimePaysNothing) {
    EnterBossRoom();
    BossPhase = 3;
    PhaseTimer = 1;
    Frame();
    EXPECT_EQ(BossPhase, 4);
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(SpellBonus, 0);
    EXPECT_EQ(stage->endCount, 149);
}

TEST_F(BossBattleTest, APhaseRunOutOfTimeWithFlagsTouchedLeavesTheNextOneAllItsFlags) {
    EnterBossRoom("hp,column,row\n1000,10,10,12,10,14,10\n/\n1500,3,3,5,5,7,7\n/\n2000,3,3\n/\n3000,4,4\n");
    TouchAllFlags(2);
    EXPECT_EQ(FlagsTouched, 2);
    PhaseTimer = 1;
    Frame();
    ASSERT_EQ(PhaseTransitionTimer, 100);
    Frames(100);
    ASSERT_EQ(BossPhase, 1);
    EXPECT_EQ(FlagsTouched, 0);
    // Its first touch places its second flag instead of ending it early.
    TouchAllFlags(2);
    EXPECT_EQ(PhaseTransitionTimer, 0);
    EXPECT_EQ(Flags().size(), 3u);
    EXPECT_EQ(FlagsTouched, 2);
    std::vector<BossFlag*> flags = Flags();
    StandOn(flags.back());
    Frame();
    EXPECT_EQ(PhaseTransitionTimer, 100);
}

TEST_F(BossBattleTest, PhasesWithoutFlagsGetTheDefaultTime) {
    EnterBossRoom("hp\n500,4,4,6,6\n");
    EXPECT_EQ(PhaseTimer, 2400);
    EXPECT_EQ(SpellBonus, 500 * 2 * 2);
    TouchAllFlags(2);
    Frames(100);
    EXPECT_EQ(BossPhase, 1);
    EXPECT_EQ(PhaseTimeLimit, 7200);
    std::vector<BossFlag*> flags = Flags();
    ASSERT_EQ(flags.size(), 1u);  // a phase of no flags still shows one, at the corner tile
    EXPECT_FLOAT_EQ(flags[0]->x, 0);
    EXPECT_FLOAT_EQ(flags[0]->y, 0);
}

TEST_F(BossBattleTest, AMissingTableLeavesPhaseZeroWithoutALimit) {
    EnterBossRoom(nullptr);
    ASSERT_EQ(stage->bossBattle, 1);
    EXPECT_EQ(PhaseTimer, 0);
    EXPECT_EQ(SpellBonus, 0);
    Frames(50);
    EXPECT_EQ(PhaseTimer, 0);
    EXPECT_EQ(BossPhase, 0);
    // Its one flag ends the phase at the first touch.
    std::vector<BossFlag*> flags = Flags();
    ASSERT_EQ(flags.size(), 1u);
    StandOn(flags[0]);
    Frame();
    EXPECT_EQ(PhaseTransitionTimer, 100);
}

TEST_F(BossBattleTest, ADamagedTableSaturatesTheBonuses) {
    EnterBossRoom("hp\n2147483647,4,4\n");
    EXPECT_EQ(SpellBonus, INT_MAX);
    BossPhase = 3;
    Score = INT_MAX - 10;
    StandOn(Flags().at(0));
    Frame();
    EXPECT_EQ(BossPhase, 4);
    EXPECT_EQ(Score, INT_MAX);
}

TEST_F(BossBattleTest, FeetReachTheSquareWithinEightPixels) {
    EnterBossRoom();
    BossFlag* flag = Flags().at(0);  // square (320, 320) to (352, 352)
    struct Case {
        float feetX, feetY;
        bool touches;
    } cases[] = {{312, 336, true},   {311.5f, 336, false}, {360, 336, true},  {360.5f, 336, false},
                 {336, 312, true},   {336, 311.5f, false}, {336, 360, true},  {336, 360.5f, false},
                 {312, 312, true},   {360, 360, true}};
    for (const Case& c : cases) {
        flag->touched = 0;
        player->x = c.feetX;
        player->y = c.feetY - 24;
        JudgeBossFlags();
        EXPECT_EQ(flag->touched, c.touches ? 1 : 0) << c.feetX << "," << c.feetY;
    }
    flag->touched = 0;
    player->x = 336;
    player->y = 336 - 24;
    player->jumping = 1;
    JudgeBossFlags();
    EXPECT_EQ(flag->touched, 0);
    player->jumping = 0;
    player->index = -1;
    JudgeBossFlags();
    EXPECT_EQ(flag->touched, 0);
}

class StillBoss : public Boss {
public:
    StillBoss(float x_, float y_) : Boss(x_, y_, 32) {}
};

// The battle part of the shot game's stage step: the phase control, then the
// phase timer.
void ShotFrame(Stage& stage) {
    if (stage.bossBattle && StepShotBossPhase(stage)) stage.bossBattle = 0;
    if (stage.bossBattle && PhaseTimer != 0 && PhaseTransitionTimer == 0 && --PhaseTimer == 0)
        stage.StepBossFlags(true);
}

// Shoots the boss until its hit points run out; the shots it took.
int ShootDown(Enemy* boss) {
    int shots = 0;
    while (!BossHPOut && shots < 100) {
        PlaceDot(CBulletPool, boss->x, boss->y, 4);
        boss->TakeShotHits();
        ++shots;
    }
    return shots;
}

TEST_F(BossBattleTest, AShotGameBattleByHitPointsAndByTime) {
    folder->Write("datas/enemydata/EnemyData1-2.csv", EnemyTable);
    folder->Write("datas/Bossdata/StageBossFlag1_00.csv", FlagTable);
    stage = std::make_unique<Stage>(0);
    Nanido = 2;
    ShotMode = 1;
    IcePool = new TaskPool(4000, PlayPoolSlotSize);
    StillBoss* boss = new (TakeEnemySlot<StillBoss>()) StillBoss(640, 400);
    stage->SetupRoom();
    EXPECT_EQ(boss->hp, 1000);
    EXPECT_EQ(boss->active, 1);
    EXPECT_EQ(PhaseTimer, 3 * 2400);
    EXPECT_EQ(SpellBonus, 1000 * 3 * 2);

    // Phase 0: 11 shots take 1000 hit points below 0; the boss comes back with the next phase's.
    EXPECT_EQ(ShootDown(boss), 11);
    EXPECT_EQ(boss->hp, 1500);
    ShotFrame(*stage);
    EXPECT_EQ(PhaseTransitionTimer, 100);
    EXPECT_EQ(BossHPOut, 0);
    PlaceDot(CBulletPool, boss->x, boss->y, 4);
    EXPECT_FALSE(boss->TakeShotHits());  // no hits between phases
    EXPECT_EQ(boss->hp, 1500);
    ClearTaskPool(CBulletPool);
    for (int i = 0; i < 99; ++i) ShotFrame(*stage);
    EXPECT_EQ(BossPhase, 0);
    ShotFrame(*stage);
    EXPECT_EQ(BossPhase, 1);
    EXPECT_EQ(BossPhaseHP, 2000);
    EXPECT_EQ(PhaseTimeLimit, 1200);  // no doubling after the first phase
    EXPECT_EQ(PhaseTimer, 1199);      // counted in the frame it starts in
    EXPECT_EQ(SpellBonus, 0);

    // Phase 1: 1500 hit points.
    EXPECT_EQ(ShootDown(boss), 16);
    EXPECT_EQ(boss->hp, 2000);
    for (int i = 0; i < 101; ++i) ShotFrame(*stage);
    EXPECT_EQ(BossPhase, 2);

    // Phase 2 runs out of time: the boss keeps what it has left.
    for (int i = 0; i < 5; ++i) {
        PlaceDot(CBulletPool, boss->x, boss->y, 4);
        boss->TakeShotHits();
    }
    for (int i = 0; i < 2398; ++i) ShotFrame(*stage);
    EXPECT_EQ(PhaseTimer, 1);
    ShotFrame(*stage);
    EXPECT_EQ(PhaseTransitionTimer, 100);
    EXPECT_EQ(BossFlagPool->Count(), 0);
    for (int i = 0; i < 100; ++i) ShotFrame(*stage);
    EXPECT_EQ(BossPhase, 3);
    EXPECT_EQ(boss->hp, 1500);
    EXPECT_EQ(BossPhaseHP, 0);

    // The last phase: the end countdown, both timers falling together.
    EXPECT_EQ(ShootDown(boss), 16);
    ShotFrame(*stage);
    EXPECT_EQ(BossPhase, 3);
    EXPECT_EQ(PhaseTransitionTimer, 150);
    EXPECT_EQ(stage->endCount, 149);
    for (int i = 0; i < 148; ++i) ShotFrame(*stage);
    EXPECT_EQ(stage->bossBattle, 1);
    ShotFrame(*stage);
    EXPECT_EQ(stage->bossBattle, 0);
    EXPECT_EQ(PhaseTransitionTimer, 1);
    EXPECT_EQ(stage->endCount, 0);

    // What the timer keeps after the battle no longer shields anyone.
    boss->hp = 1000;
    PlaceDot(CBulletPool, boss->x, boss->y, 4);
    boss->TakeShotHits();
    EXPECT_EQ(boss->hp, 900);
}

TEST_F(BossBattleTest, TimeBonusPercent) {
    struct Case {
        int timer, percent;
    } cases[] = {{7200, 125}, {3600, 75}, {1, 25}, {0, 0}, {71, 25}, {72, 26}};
    for (const Case& c : cases) {
        PhaseTimer = c.timer;
        EXPECT_EQ(TimeBonusPercent(), c.percent) << c.timer;
    }
}

// The shot game's last phase puts its tally up 50 frames into the end
// countdown; the room change that follows the battle comes before it has
// paid, and pays what is left at once.
TEST_F(BossBattleTest, TheShotGamesLastTallyIsPaidByTheRoomChangeThatFollows) {
    folder->Write("datas/enemydata/EnemyData1-2.csv", EnemyTable);
    folder->Write("datas/Bossdata/StageBossFlag1_00.csv", FlagTable);
    stage = std::make_unique<Stage>(0);
    ShotMode = 1;
    IcePool = new TaskPool(4000, PlayPoolSlotSize);
    StillBoss* boss = new (TakeEnemySlot<StillBoss>()) StillBoss(640, 400);
    stage->SetupRoom();
    BossPhase = 3;
    PhaseTimer = 3600;  // 75 percent
    SpellBonus = 0;     // the shot game's phases after the first have no spell bonus
    GrazeBonus = 2000;
    ShootDown(boss);
    int frames = 0;
    while (stage->bossBattle) {
        ShotFrame(*stage);
        RunTaskPoolPlain(SpellCardPool);
        ++frames;
        if (PhaseTransitionTimer == 99) {
            ASSERT_EQ(SpellCardPool->Count(), 1) << "made at 100, in frame " << frames;
            EXPECT_EQ(frames, 1 + 51) << "the 51st frame after the one that ended the phase";
        }
    }
    ASSERT_EQ(SpellCardPool->Count(), 1);
    EXPECT_EQ(Score, 0) << "still sliding in";
    stage->ChangeRoom(32);
    EXPECT_EQ(SpellCardPool->Count(), 0);
    EXPECT_EQ(Score, 1500);
}

}  // namespace
