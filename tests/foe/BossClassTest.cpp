// What CreateBoss makes, and the settings each boss class brings to the
// shared move, phase change and draw.
#include <string>
#include <typeinfo>

#include "BossBench.h"
#include "game/foe/Bonzu.h"
#include "game/foe/Frosk.h"
#include "game/foe/Glimra.h"
#include "game/foe/Kadavo.h"
#include "game/foe/Noctel.h"
#include "game/foe/Quorv.h"
#include "game/foe/Warbel.h"
#include "game/shot/BulletFactory.h"

namespace {

// Takes the first cast that fits, so a class derived from another in this list would have to stand
// before it. A class missing from the list gives its raw type name, which shows up in the failed
// comparison.
std::string ClassOf(const Boss* b) {
    if (!b) return "none";
    if (dynamic_cast<const Glimra*>(b)) return "Glimra";
    if (dynamic_cast<const Noctel*>(b)) return "Noctel";
    if (dynamic_cast<const Warbel*>(b)) return "Warbel";
    if (dynamic_cast<const Frosk*>(b)) return "Frosk";
    if (dynamic_cast<const Quorv*>(b)) return "Quorv";
    if (dynamic_cast<const Bonzu*>(b)) return "Bonzu";
    if (dynamic_cast<const Kadavo*>(b)) return "Kadavo";
    return typeid(*b).name();
}

using BossClassTest = BossBench;

// MakeBoss empties EnemyPool before each case, so a refused id leaves no boss to find and comes
// back as null, which ClassOf turns into "none".
TEST_F(BossClassTest, CreateBossPicksTheClassByStageAndId) {
    struct Case {
        int stage, id;
        const char* made;
    } cases[] = {
        {0, 0, "Glimra"}, {0, 1, "Noctel"}, {0, 2, "Warbel"}, {0, 3, "Frosk"},
        {1, 0, "Quorv"}, {1, 1, "Bonzu"}, {1, 2, "Warbel"}, {1, 3, "Kadavo"},
        // Any stage value but 1 takes the first stage's bosses.
        {2, 0, "Glimra"}, {-1, 3, "Frosk"},
        {0, -1, "none"}, {0, 4, "none"}, {1, 7, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " id " + std::to_string(c.id));
        Boss* b = MakeBoss(c.stage, c.id, 0);
        // Compared before the null check below, since for the refused ids "none" is the expected
        // answer.
        EXPECT_EQ(ClassOf(b), c.made);
        if (!b) continue;
        EXPECT_EQ(EnemyPool->Count(), 1);
        EXPECT_FLOAT_EQ(b->x, BossX);
        EXPECT_FLOAT_EQ(b->y, BossY);
        EXPECT_EQ(b->kind, 32);
        EXPECT_EQ(b->isBoss, 1);
        EXPECT_FLOAT_EQ(b->radius, 0);
        EXPECT_DOUBLE_EQ(b->speedFactor, 1.0);
    }

    // A full EnemyPool makes no boss, and nothing else breaks.
    ClearTaskPool(EnemyPool);
    // PlaceDot gives a false value once no slot is left, so the empty loop fills the pool.
    while (PlaceDot(EnemyPool, 0, 0)) {
    }
    SelectedStage = 0;
    // Called directly, because MakeBoss would empty the pool first.
    CreateBoss(BossX, BossY, 0);
    int bosses = 0;
    ForEachTask<CMover>(EnemyPool, [&](CMover* m) { bosses += dynamic_cast<Boss*>(m) != nullptr; });
    EXPECT_EQ(bosses, 0);
}

// Stage 1 id 2 has no row here: it makes a Warbel, the class that stage 0 id 2 already covers.
TEST_F(BossClassTest, EachClassItsReachSheetRowAndWalkingClock) {
    struct Case {
        int stage, id;
        int reach, row;
        bool walkOnPhaseClock;
    } cases[] = {{0, 0, 150, 0, true},  {0, 1, 130, 1, true},  {0, 2, 130, 2, false}, {0, 3, 130, 3, false},
                 {1, 0, 130, 0, false}, {1, 1, 130, 1, false}, {1, 3, 130, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " id " + std::to_string(c.id));
        Boss* b = MakeBoss(c.stage, c.id, 0);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->approachDistance, c.reach);
        // The walking step of counter 16 is the second cell, of counter 0 the first.
        b->moving = 1;
        // The two clocks get opposite values, so a Draw that reads the wrong one takes the first
        // walking cell instead of the second and fails the check.
        b->frame = c.walkOnPhaseClock ? 16 : 0;
        b->frameCount = c.walkOnPhaseClock ? 0 : 16;
        const int facingDown = b->GetMukiFrameToPlayer();
        // A handle of its own for each cell lets the recorded handle tell both the sheet row and
        // the cell that were drawn.
        for (int cell = 0; cell < 32; ++cell) BossSheet[c.row][cell] = MakeGraph(8, 8);
        IbentMode = 0;
        // Must come right before Draw, so that record 0 is this boss's own first draw call.
        headless::ClearRecords();
        b->Draw();
        ASSERT_FALSE(headless::Draws().empty());
        EXPECT_EQ(headless::Draws()[0].handle, BossSheet[c.row][facingDown + 1]);
    }
}

// The boss starts in phase 1 with the change still pending, so a single frame is enough to run it
// on the field laid out here.
TEST_F(BossClassTest, EachClassClearsTheFieldItsOwnWayAtAPhaseChange) {
    struct Case {
        int stage, id;
        int colour;
        bool emittersDeleted;
        bool lasersKept;
    } cases[] = {{0, 0, 3, true, false}, {0, 1, 4, false, false}, {0, 2, 2, false, false},
                 {0, 3, 2, false, false}, {1, 0, 2, false, false}, {1, 1, 2, true, true},
                 {1, 3, 2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " id " + std::to_string(c.id));
        Boss* b = MakeBoss(c.stage, c.id, 1);
        ASSERT_NE(b, nullptr);
        // The previous case kept its field, and its fading shots would be counted again here.
        ClearTaskPool(BulletPool);
        ClearTaskPool(Bullet001Pool);
        double one = 1;
        // The two calls differ in one argument. Between them they put one Bullet in BulletPool and
        // one Bullet001 in Bullet001Pool, which the counts below rely on.
        CreateBulletScaled(0, 1, 1, &one, 0, 100, 100, 0, 0, 1, 0);
        CreateBulletScaled(0, 1, 1, &one, 1, 100, 100, 0, 0, 1, 0);
        PlaceDot(LazerPool, 0, 0, 1);
        PlaceDot(EffectPool, 0, 0, 1);
        // The field has to be kept: otherwise the bench empties the pools after the frame and
        // every count below is 0.
        RunPhaseFrames(1, true);
        // What the new phase's first frame made stands at the boss, not at (100, 100) or (0, 0).
        const auto old = [](CMover* m) { return m->x < 101; };
        int shots = 0, emitters = 0, lasers = 0, effects = 0;
        ForEachTask<Bullet>(BulletPool, [&](Bullet* shot) {
            if (!old(shot)) return;
            ++shots;
            // The shot fades instead of being deleted. RunPhaseFrames moves the boss alone, so the
            // countdown still has its full starting value.
            EXPECT_EQ(shot->vanish, VanishFrames);
            EXPECT_EQ(shot->colour, c.colour);
        });
        ForEachTask<Bullet001>(Bullet001Pool, [&](Bullet001* e) {
            if (!old(e)) return;
            ++emitters;
            EXPECT_EQ(e->vanish, VanishFrames);
            EXPECT_EQ(e->colour, c.colour);
        });
        ForEachTask<CMover>(LazerPool, [&](CMover* m) { lasers += old(m); });
        ForEachTask<CMover>(EffectPool, [&](CMover* m) { effects += old(m); });
        EXPECT_EQ(shots, 1);
        EXPECT_EQ(emitters, c.emittersDeleted ? 0 : 1);
        EXPECT_EQ(lasers, c.lasersKept ? 1 : 0);
        EXPECT_EQ(effects, 0);
        EXPECT_EQ(b->lastPhase, 1);
    }
}

TEST_F(BossClassTest, SparksGatherEveryTenFramesBetweenPhases) {
    Boss* b = MakeBoss(0, 3, 0);
    PhaseTransitionTimer = 100;
    // Moved by hand, since RunPhaseFrames waits for the phase clock, which stands still between
    // phases.
    for (int i = 0; i < 25; ++i) b->Move();
    EXPECT_EQ(b->frame, 0);
    EXPECT_EQ(b->frameCount, 25);
    ASSERT_EQ(made.size(), 12u);  // at frame counts 0, 10 and 20
    for (const Made& m : made) {
        EXPECT_STREQ(m.maker, "ChargeEffect");
        EXPECT_FLOAT_EQ(m.x2, BossX);
        EXPECT_FLOAT_EQ(m.y2, BossY);
        const double dx = m.x - BossX, dy = m.y - BossY;
        EXPECT_LE(std::abs(dx), 150);
        EXPECT_LE(std::abs(dy), 150);
        // Sparks start inside a square reaching 150 px each way but outside a circle of radius 99:
        // an offset of (80, 60) passes with 10000 against 9801, (60, 60) fails with 7200.
        EXPECT_GE(dx * dx + dy * dy, 99 * 99);
        EXPECT_GE(m.scale, 0.5 - 1e-9);
        EXPECT_LE(m.scale, 1.9 + 1e-9);
    }
    // One spark per quarter, sweeping round: the first of each batch lies
    // right and below, the second left and below.
    EXPECT_GE(made[0].x, BossX);
    EXPECT_GE(made[0].y, BossY);
    EXPECT_LE(made[1].x, BossX);
    EXPECT_GE(made[1].y, BossY);

    // A full EffectPool: no spark at all.
    made.clear();
    while (PlaceDot(EffectPool, 0, 0)) {
    }
    // Ten moves take the frame count from 25 past 30, where the next batch is due, so an empty
    // record list really shows that the full pool stopped it.
    for (int i = 0; i < 10; ++i) b->Move();
    EXPECT_TRUE(made.empty());
}

}  // namespace
