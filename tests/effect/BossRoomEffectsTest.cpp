// The effects of a boss battle in the first stage's first boss room: the
// titles, the tallies and what they pay, the sparks between phases and the
// burst of the beaten boss.
#include "EffectPlay.h"
#include "game/effect/ScorePlusEffect.h"
#include "game/foe/Boss.h"
#include "game/stage/BossBattle.h"
#include "game/stage/BossFlag.h"
#include "game/task/PlayPools.h"

namespace {

class BossRoomEffectsTest : public EffectPlay {
protected:
    void SetUp() override {
        EffectPlay::SetUp();
        play = std::make_unique<PlayHarness>(PlaySetup{.stage = 0, .gameData = KELVORRA_GAME_DATA, .seed = 3});
        play->Start();
        play->FinishEvent();  // the stage's opening
        Stage& s = play->StageNow();
        s.entryX = 19;
        s.entryY = 34;
        s.ChangeRoom(12);
        ASSERT_EQ(s.bossBattle, 1);
        play->FinishEvent();  // the entrance talk
        for (Enemy* e : PlayHarness::Members<Enemy>(EnemyPool))
            if (e->isBoss) boss = static_cast<Boss*>(e);
        ASSERT_NE(boss, nullptr);
        Made().clear();
    }

    // One frame with the player's feet on the next flag, safe from the
    // boss's shots, which are not what these tests are about.
    char Fight() {
        ClearTaskPool(BulletPool);
        MyShip* p = PlayHarness::Members<MyShip>(MyShipPool).at(0);
        p->hp = 1800;
        for (BossFlag* f : PlayHarness::Members<BossFlag>(BossFlagPool)) {
            if (f->touched) continue;
            p->x = static_cast<float>(f->x + 16 - CameraX);
            p->y = static_cast<float>(f->y + 16 - CameraY - 24);
            break;
        }
        return Step();
    }

    // Fights until the phase running now is over; false if it never ends.
    bool EndPhase() {
        for (int k = 0; k < 5000; ++k) {
            if (PhaseTransitionTimer != 0) return true;
            Fight();
        }
        return false;
    }

    ScorePlusEffect* Tally() {
        for (CMover* m : PlayHarness::Members(SpellCardPool))
            if (auto* t = dynamic_cast<ScorePlusEffect*>(m)) return t;
        return nullptr;
    }

    Boss* boss = nullptr;
};

TEST_F(BossRoomEffectsTest, PhasesShowTheirTitlesAndAllButTheLastEndInATallyThatPays) {
    const int scoreBefore = Score;
    int tallied = 0;
    for (int phase = 0; phase < 4; ++phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        const int unpaidBefore = Tally() ? Tally()->Unpaid() : 0;
        ASSERT_TRUE(EndPhase());
        const int percent = TimeBonusPercent();
        const int bonus = static_cast<int>((static_cast<double>(SpellBonus) + GrazeBonus + SpecialBonus) * percent / 100);
        if (phase == 3) break;
        // The phase end cleared the last phase's tally, which paid its rest at once.
        EXPECT_EQ(Tally(), nullptr);
        EXPECT_EQ(Score - scoreBefore, tallied) << unpaidBefore << " left to pay";
        Made().clear();
        Fight();
        const auto made = MadeBy("ScorePlusEffect");
        ASSERT_EQ(made.size(), 1u) << "made in the transition's first frame";
        EXPECT_FLOAT_EQ(made[0].x, 410);
        EXPECT_FLOAT_EQ(made[0].y, 435);
        EXPECT_EQ(made[0].param, percent);
        ASSERT_NE(Tally(), nullptr);
        tallied += bonus;
        // The next phase begins with its title, the boss's set 1 and the phase's index.
        Made().clear();
        while (BossPhase == phase || boss->frame == 0) Fight();
        const auto titles = MadeBy("SpellCardTitle");
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles[0].A, 1);
        EXPECT_EQ(titles[0].B, phase);
        EXPECT_FLOAT_EQ(titles[0].x, 640);
        EXPECT_FLOAT_EQ(titles[0].y, 290);
    }
    // The last phase pays at once and puts up no tally.
    EXPECT_EQ(BossPhase, 4);
    Made().clear();
    for (int k = 0; k < 150; ++k) Fight();
    EXPECT_TRUE(MadeBy("ScorePlusEffect").empty());
    EXPECT_GT(Score - scoreBefore, tallied);
}

TEST_F(BossRoomEffectsTest, SparksGatherOnTheBossEveryTenFramesBetweenPhases) {
    ASSERT_TRUE(EndPhase());
    int batches = 0, due = 0;
    // The transition's last frame starts the next phase before the boss moves.
    while (PhaseTransitionTimer > 1) {
        Made().clear();
        due += boss->frameCount % 10 == 0;
        const bool now = boss->frameCount % 10 == 0;
        Fight();
        const auto sparks = MadeBy("ChargeEffect");
        if (!now) {
            EXPECT_TRUE(sparks.empty());
            continue;
        }
        ++batches;
        EXPECT_EQ(sparks.size(), 4u);
        for (const MakeRecord& r : sparks) {
            EXPECT_FLOAT_EQ(r.x2, boss->x);
            EXPECT_FLOAT_EQ(r.y2, boss->y);
        }
    }
    EXPECT_GE(batches, 9);
    EXPECT_EQ(batches, due);
    EXPECT_GT(EffectPool->Count(), 0);
    // The next phase's first attack clears every effect.
    Fight();
    EXPECT_EQ(BossPhase, 1);
    EXPECT_EQ(EffectPool->Count(), 0);
}

TEST_F(BossRoomEffectsTest, TheBeatenBossBurstsIntoSparksForItsLast150Draws) {
    for (int phase = 0; phase < 3; ++phase) {
        ASSERT_TRUE(EndPhase());
        while (PhaseTransitionTimer != 0) Fight();
    }
    // In view of the camera, so that the boss is drawn every frame.
    CameraX = boss->x - 320;
    CameraY = boss->y - 240;
    Made().clear();
    ASSERT_TRUE(EndPhase());
    ASSERT_EQ(BossPhase, 4);
    EXPECT_EQ(boss->defeatBurstTimer, 149) << "the first burst comes in the frame the battle ends";
    for (int k = 0; k < 200; ++k) Fight();
    int outward = 0;
    for (const MakeRecord& r : MadeBy("ChargeEffect")) outward += r.x == boss->x && r.y == boss->y;
    EXPECT_EQ(outward, 15 * 4);
    EXPECT_EQ(boss->defeatBurstTimer, 0);
}

}  // namespace
