// Noctel's four phases, read from what its attack routine makes frame by frame.
#include <cstdlib>
#include <numbers>
#include <string>

#include "BossBench.h"

namespace {

constexpr double Pi = std::numbers::pi;

// Several patterns share one call, CreateBulletScaled, so the helpers sort its shots by look, the
// pair of kind and colour, before a test checks their timing or angles.
class NoctelTest : public BossBench {
protected:
    // The plain shots of one look (kind, colour) in the frames [from, to).
    std::vector<int> PlainFrames(int kind, int colour, int from, int to) const {
        // Returns offsets from the start of the window, not absolute frames: a shot at 830 with
        // from = 800 gives 30. Many shots of one frame collapse into one entry by comparison with
        // the last entry alone, which relies on the record being in frame order.
        std::vector<int> out;
        for (const Made& m : Of("CreateBulletScaled", 0))
            if (m.kind == kind && m.colour == colour && m.frame >= from && m.frame < to &&
                (out.empty() || out.back() != m.frame - from))
                out.push_back(m.frame - from);
        return out;
    }
    // Takes an absolute frame, unlike the offsets PlainFrames returns, and keeps the order of
    // making, on which the tests' indices rely.
    std::vector<Made> PlainAt(int frame, int kind, int colour) const {
        std::vector<Made> out;
        for (const Made& m : At(frame, "CreateBulletScaled"))
            if (m.kind == kind && m.colour == colour) out.push_back(m);
        return out;
    }
};

TEST_F(NoctelTest, PhaseZeroVolleysShiftFromCycleToCycle) {
    // 800 is no multiple of 30 or 60: the fans, random rings and aimed fans
    // fall on other offsets in each of three cycles.
    struct Cycle {
        // Fans come on multiples of 30 counted from the start of the phase. The second cycle
        // begins at 800, so its first fan falls on 810, offset 10.
        std::vector<int> fans;
        // The large fan needs a fan exactly at offset 120. The second cycle has fans at 100 and
        // 130 and the third at 110 and 140, so neither gets one.
        int largeFanAt;  // -1: none
        std::vector<int> rings;
        // These go by multiples of 60: the third cycle starts at 1600, and 2280 and 2340 give
        // offsets 680 and 740.
        std::vector<int> aimed;
    } cycles[3] = {
        {{0, 30, 60, 90, 120}, 120, {450, 480, 510, 540}, {660, 720, 780}},
        {{10, 40, 70, 100, 130}, -1, {460, 490, 520}, {640, 700, 760}},
        {{20, 50, 80, 110, 140}, -1, {470, 500, 530}, {680, 740}},
    };
    const int lines[4] = {1, 2, 3, 5}, large[4] = {5, 7, 9, 11}, ring[4] = {5, 8, 12, 15};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE("nanido " + std::to_string(nd));
        ASSERT_NE(MakeBoss(0, 1, 0, nd), nullptr);
        // Three cycles of 800 frames. After 2400 frames the offsets would repeat, as 2400 is a
        // multiple of both 30 and 60.
        RunPhaseFrames(2400);
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE("cycle " + std::to_string(c));
            const Cycle& e = cycles[c];
            const int base = 800 * c;
            EXPECT_EQ(PlainFrames(1, 0, base, base + 800), e.fans);
            for (int t : e.fans) {
                auto fan = PlainAt(base + t, 1, 0);
                const int n = t == e.largeFanAt ? large[nd] : lines[nd];
                // A line is six shots in one direction, recorded together from slowest to fastest,
                // so index 5 is the first line's fastest and 6 * (n - 1) the start of the last
                // line.
                ASSERT_EQ(static_cast<int>(fan.size()), 6 * n) << "offset " << t;
                EXPECT_DOUBLE_EQ(fan[0].speed, 2);
                EXPECT_DOUBLE_EQ(fan[5].speed, 4.5);
                EXPECT_EQ(fan[0].param, 2);
                // The large fan starts from the small one's first line.
                const double first = -(lines[nd] / 2) * Deg(12);
                // Starting from the small fan's first line makes the large one lopsided: on
                // lunatic the small fan runs from -24 to 24 degrees about the aim, the large one
                // with 11 lines from -24 to 96. Differences are wrapped so that a full turn
                // between equal headings does not count.
                EXPECT_NEAR(Wrap(fan[0].angle - (Aim() + first)), 0, 1e-6);
                EXPECT_NEAR(Wrap(fan[6 * (n - 1)].angle - (Aim() + first + (n - 1) * Deg(12))), 0, 1e-6);
            }
            EXPECT_EQ(PlainFrames(1, 1, base, base + 800), e.rings);
            EXPECT_EQ(PlainFrames(10, 0, base, base + 800), e.rings);
            for (int t : e.rings) {
                auto shots = At(base + t, "CreateBulletScaled");
                // Both looks of ring shot fall on the same frames, so the count is taken over the
                // whole frame: 30 shots on easy, 90 on lunatic.
                ASSERT_EQ(static_cast<int>(shots.size()), 6 * ring[nd]);
                // The integer division absorbs the shift between cycles: offsets 450, 460 and 470
                // all give w = 0 and speeds from 2 to 2.6, while 540 gives w = 3 and speeds from 5
                // to 5.6.
                const int w = (t - 450) / 30;
                EXPECT_NEAR(shots[0].speed, w + 2, 1e-12);
                EXPECT_NEAR(shots.back().speed, w + 2.6, 1e-12);
            }
            EXPECT_EQ(PlainFrames(3, 3, base, base + 800), e.aimed);
            for (int t : e.aimed) {
                auto fan = PlainAt(base + t, 3, 3);
                // Three lines of six at -20, 0 and 20 degrees from the aim, the same on all four
                // difficulties.
                ASSERT_EQ(fan.size(), 18u);
                EXPECT_NEAR(Wrap(fan[0].angle - (Aim() - Deg(20))), 0, 1e-6);
                EXPECT_NEAR(Wrap(fan[6].angle - Aim()), 0, 1e-6);
                EXPECT_NEAR(Wrap(fan[12].angle - (Aim() + Deg(20))), 0, 1e-6);
            }
        }
        // The spell-card sound and the title at frame 0 only; the charge
        // sound with the first spark burst of every 600 frames.
        EXPECT_EQ(SoundFrames(SeSpellCard), (std::vector<int>{0}));
        // The charge repeats after 600 frames, not with the cycle of 800, so within the cycles it
        // falls on offsets 200, 0, 600 and 400.
        EXPECT_EQ(SoundFrames(SeCharge), (std::vector<int>{200, 800, 1400, 2000}));
        auto title = Of("SpellCardTitle");
        ASSERT_EQ(title.size(), 1u);
        EXPECT_EQ(title[0].A, 0);
        EXPECT_EQ(title[0].B, 0);
        std::vector<int> sparks;
        // Leaves seven bursts, at 200, 210 and so on up to 260.
        for (int f = 0; f < 600; f += 10)
            if (f >= 200 && f < 270) sparks.push_back(f);
        std::vector<int> sparkFrames;
        for (int f : FramesOf("ChargeEffect"))
            if (f < 600) sparkFrames.push_back(f);
        EXPECT_EQ(sparkFrames, sparks);

        // Eight clouds at offset 300 of every 600.
        EXPECT_EQ(FramesOf("DarkEffect"), (std::vector<int>{300, 900, 1500, 2100}));
        auto clouds = At(300, "DarkEffect");
        ASSERT_EQ(clouds.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            EXPECT_NEAR(clouds[i].angle, Deg(45 * i), 1e-9);
            EXPECT_DOUBLE_EQ(clouds[i].speed, 2);
            EXPECT_EQ(clouds[i].param, 800);
            EXPECT_DOUBLE_EQ(clouds[i].scale, 5);
            EXPECT_FLOAT_EQ(clouds[i].x, BossX);
        }
    }
}

TEST_F(NoctelTest, PhaseZeroSideStepAndStand) {
    ASSERT_NE(MakeBoss(0, 1, 0, 1), nullptr);
    // This test measures where the boss itself goes, so keepPlace is switched off before any frame
    // runs.
    keepPlace = false;
    PlayerWorldX = BossX;
    PlayerWorldY = BossY + 400;
    std::srand(77);
    // The vertical distance is drawn before the horizontal one; swapping these two lines would
    // exchange the expected coordinates.
    const int ry = std::rand() % 100;
    const int rx = std::rand() % 100;
    std::srand(77);
    RunPhaseFrames(100);
    // Eased over 100 steps, the last a hundredth of a hundredth short.
    EXPECT_NEAR(boss->x, BossX + rx * (1 - 1e-4), 1e-3);
    EXPECT_NEAR(boss->y, BossY + ry * (1 - 1e-4), 1e-3);
    // It stands until offset 332 of the cycle, then drifts.
    const float x = boss->x, y = boss->y;
    // Runs up to offset 331, the last standing frame. The next call adds the single frame 332, so
    // the distance measured below is one step of 0.5 px.
    RunPhaseFrames(332);
    EXPECT_FLOAT_EQ(boss->x, x);
    EXPECT_FLOAT_EQ(boss->y, y);
    EXPECT_EQ(boss->moving, 0);
    RunPhaseFrames(333);
    EXPECT_EQ(boss->moving, 1);
    EXPECT_NEAR(std::hypot(boss->x - x, boss->y - y), 0.5, 1e-3);
}

TEST_F(NoctelTest, PhaseZeroWingsOnTheirOwnPace) {
    struct Case {
        int nanido;
        int firstVolley[2];  // offsets in cycles 0 and 1
    } cases[] = {{0, {200, 200}}, {1, {200, 200}}, {2, {201, 202}}, {3, {200, 200}}};
    // Volleys fall on phase frames divisible by the pace. With pace 3 neither 200 nor 1000 is, so
    // they start at 201 and 1002, offsets 201 and 202; paces 5, 4 and 2 divide both.
    for (const Case& c : cases) {
        SCOPED_TRACE("nanido " + std::to_string(c.nanido));
        ASSERT_NE(MakeBoss(0, 1, 0, c.nanido), nullptr);
        constexpr int Pace[4] = {5, 4, 3, 2};
        const int q = Pace[c.nanido];
        for (int cycle = 0; cycle < 2; ++cycle) {
            const int base = 800 * cycle;
            RunPhaseFrames(base + 201);
            // The wing angle is taken at offset 200, whoever moves afterwards.
            const double wingAngle = DirectionToPlayer(BossX, BossY);
            // Moving the player after the angle is taken exposes a wing that aims afresh in later
            // frames: its shots would miss the expected angle.
            PlacePlayer(BossX - 300, BossY + 10);
            RunPhaseFrames(base + 332);
            std::vector<int> offsets = PlainFrames(1, 4, base, base + 800);
            ASSERT_FALSE(offsets.empty());
            EXPECT_EQ(offsets[0], c.firstVolley[cycle]);
            for (int t : offsets) {
                // k counts volleys since offset 200 and rounds down, so the late starts on hard, s
                // = 1 and s = 2, both still give k = 0.
                const int s = t - 200, k = s / q;
                auto wing = PlainAt(base + t, 1, 4);
                // Adds up the wings whose windows are open: s = 20 gives one, s = 40 two, s = 65
                // three and s = 110 one again. The third needs no upper bound here because the run
                // stops at s = 131.
                const int wings = (s <= 71) + (s >= 30 && s <= 101) + (s >= 60);
                ASSERT_EQ(static_cast<int>(wing.size()), 10 * wings) << "offset " << t;
                if (s <= 71) {
                    // Wing A: five pairs about the wing angle.
                    const double d = (2 * Pi / 3) * std::cos(Deg(5 * k + 10));
                    // Shots alternate between the two sides, so index 0 is the minus side of the
                    // first pair and index 9 the plus side of the last. At k = 0 the spread d is
                    // about 118 degrees; it shrinks to 0 at k = 16, after which the sides cross.
                    EXPECT_NEAR(Wrap(wing[0].angle - (wingAngle - d)), 0, 1e-6);
                    EXPECT_NEAR(Wrap(wing[9].angle - (wingAngle + d)), 0, 1e-6);
                    EXPECT_NEAR(wing[0].speed, 3.5 - 0.05 * k, 1e-12);
                }
            }
            // Puts the player back so that the next cycle takes its wing angle from the usual
            // place.
            PlacePlayer(PlayerX, PlayerY);
        }
    }
    // Lunatic: wing B starts with k' = 0 at s = 30, wing C with k'' = 0 at s = 60.
    ASSERT_NE(MakeBoss(0, 1, 0, 3), nullptr);
    RunPhaseFrames(261);
    auto at230 = PlainAt(230, 1, 4);
    // Wings are recorded in the order A, B, C, ten shots apiece, so index 10 opens wing B and
    // index 20 wing C.
    ASSERT_EQ(at230.size(), 20u);
    EXPECT_DOUBLE_EQ(at230[10].speed, 4);
    EXPECT_DOUBLE_EQ(at230[11].speed, 4);
    auto at260 = PlainAt(260, 1, 4);
    ASSERT_EQ(at260.size(), 30u);
    // The starting speeds rise from wing to wing, 3.5, 4 and 4.5, before each wing's own volley
    // count slows it.
    EXPECT_DOUBLE_EQ(at260[20].speed, 4.5);
    EXPECT_NEAR(Wrap(at260[20].angle - (Aim() - (2 * Pi / 3) * std::cos(Deg(10)))), 0, 1e-6);
}

TEST_F(NoctelTest, PhaseOneCloudsSideFansAndLasers) {
    const int fan[4] = {6, 8, 12, 16};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE("nanido " + std::to_string(nd));
        ASSERT_NE(MakeBoss(0, 1, 1, nd), nullptr);
        std::vector<int> moving;
        // Goes one frame at a time because moving is a state of the boss and not a record. After
        // the call frame is already the next one, hence the - 1.
        while (boss->frame < 1600) {
            RunPhaseFrames(boss->frame + 1);
            if (boss->moving) moving.push_back(boss->frame - 1);
        }
        ASSERT_EQ(moving.size(), 400u);
        EXPECT_EQ(moving.front(), 600);
        // With 400 entries, the last 200 exactly fill 1400 to 1599, so the boss moves in the last
        // quarter of the 800-frame cycle.
        EXPECT_EQ(moving[200], 1400);

        EXPECT_EQ(Of("DarkEffect").size(), 16u * 5);
        auto clouds = At(0, "DarkEffect");
        ASSERT_EQ(clouds.size(), 5u);
        const double a = Aim() + Pi / 2;
        // The first cloud starts 10 px from the boss on the side opposite to a, which is itself a
        // quarter turn from the aim.
        EXPECT_NEAR(clouds[0].x, BossX + 10 * std::cos(a + Pi), 1e-4);
        EXPECT_NEAR(clouds[0].y, BossY + 10 * std::sin(a + Pi), 1e-4);
        EXPECT_NEAR(Wrap(clouds[4].angle - (a + 4 * Pi / 5)), 0, 1e-6);
        EXPECT_DOUBLE_EQ(clouds[0].speed, 3);
        EXPECT_EQ(clouds[0].param, 400);

        // A volley each 10 frames makes 160 in 1600 frames, with one fan on either side: 1920
        // shots on easy.
        EXPECT_EQ(Of("CreateBulletScaled").size(), 160u * 2 * fan[nd]);
        auto side = At(10, "CreateBulletScaled");
        ASSERT_EQ(static_cast<int>(side.size()), 2 * fan[nd]);
        EXPECT_NEAR(Wrap(side[0].angle - (Aim() + 3 * Pi / 4)), 0, 1e-6);
        EXPECT_NEAR(Wrap(side[1].angle - (Aim() - 3 * Pi / 4)), 0, 1e-6);
        // The sides alternate in the record, so index 2 is the second line of the first side. It
        // lies nearer the aim by 90 degrees over the line count, 15 on easy: from 135 to 120.
        EXPECT_NEAR(Wrap(side[2].angle - (Aim() + 3 * Pi / 4 - (Pi / 2) / fan[nd])), 0, 1e-6);
        EXPECT_EQ(side[0].param, 1);

        EXPECT_EQ(FramesOf("Lazer001"), (std::vector<int>{200, 1000}));
        auto lasers = At(200, "Lazer001");
        ASSERT_EQ(lasers.size(), 2u);
        EXPECT_NEAR(Wrap(lasers[0].angle - (Aim() + 2 * Pi / 3)), 0, 1e-6);
        EXPECT_NEAR(Wrap(lasers[1].angle - (Aim() + 4 * Pi / 3)), 0, 1e-6);
        // The two lasers start 120 degrees to either side of the aim and turn in opposite
        // directions.
        EXPECT_DOUBLE_EQ(lasers[0].turn, -Pi);
        EXPECT_DOUBLE_EQ(lasers[1].turn, Pi);
        for (const Made& l : lasers) {
            EXPECT_EQ(l.colour, 0);  // image variant
            EXPECT_FLOAT_EQ(l.x2, BossX);
            EXPECT_FLOAT_EQ(l.y2, BossY);
            EXPECT_DOUBLE_EQ(l.scale, 5);
            EXPECT_DOUBLE_EQ(l.speed, 1200);
            EXPECT_EQ(l.A, 200);
        }
        EXPECT_EQ(SoundFrames(SeLazer), (std::vector<int>{200, 1000}));
        EXPECT_TRUE(SoundFrames(SeSpellCard).empty());
    }
}

TEST_F(NoctelTest, LasersSoundEvenWithoutRoomAndGoAtThePhaseChange) {
    ASSERT_NE(MakeBoss(0, 1, 1, 2), nullptr);
    RunPhaseFrames(201, true);
    EXPECT_EQ(LazerPool->Count(), 2);
    EXPECT_EQ(SoundFrames(SeLazer), (std::vector<int>{200}));

    // The next phase change deletes them.
    BossPhase = 2;
    // A single Move is enough for the boss to notice the new phase and empty the pool.
    boss->Move();
    EXPECT_EQ(LazerPool->Count(), 0);

    // A full LazerPool (filled after the phase change, which would empty it):
    // no laser, but the sound all the same.
    ASSERT_NE(MakeBoss(0, 1, 1, 2), nullptr);
    RunPhaseFrames(1, true);
    // PlaceDot itself does the filling, and the loop ends when it finds no more room.
    while (PlaceDot(LazerPool, 0, 0)) {
    }
    const int full = LazerPool->Count();
    RunPhaseFrames(201, true);
    EXPECT_EQ(LazerPool->Count(), full);
    // The record counts attempts, so both lasers appear in it although the pool took neither.
    EXPECT_EQ(Of("Lazer001").size(), 2u);
    EXPECT_EQ(SoundFrames(SeLazer), (std::vector<int>{200}));
}

TEST_F(NoctelTest, PhaseTwoGlowRingsTurningRingsAndSilentSparks) {
    const int cloudPeriod[4] = {100, 80, 65, 50}, glow[4] = {8, 12, 16, 20}, turning[4] = {8, 10, 14, 18};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE("nanido " + std::to_string(nd));
        ASSERT_NE(MakeBoss(0, 1, 2, nd), nullptr);
        RunPhaseFrames(800);
        EXPECT_EQ(FramesOf("CreateBullet", 10), (std::vector<int>{300, 325, 350, 375, 700, 725, 750, 775}));
        EXPECT_EQ(static_cast<int>(Of("CreateBullet", 10).size()), 8 * glow[nd]);
        EXPECT_DOUBLE_EQ(Of("CreateBullet", 10)[0].speed, 3);

        EXPECT_EQ(FramesOf("CreateBullet", 2).size(), 40u);
        for (int f : {0, 20, 340}) {
            auto ring = At(f, "CreateBullet");
            std::erase_if(ring, [](const Made& m) { return m.type != 2; });
            ASSERT_EQ(static_cast<int>(ring.size()), turning[nd]);
            // The cosine is taken of an angle in degrees, but its result is added as radians: at f
            // = 0 the ring is turned by 1 radian, about 57 degrees, and at 20 and 340 by 0.94.
            const double swing = std::cos(Deg((f / 20) * 20));
            EXPECT_NEAR(Wrap(ring[1].angle - (Aim() + 2 * Pi / turning[nd] + swing)), 0, 1e-6);
            EXPECT_EQ(ring[0].A, 250);
            EXPECT_EQ(ring[0].kind, 10);
            EXPECT_EQ(ring[0].colour, 2);
            EXPECT_DOUBLE_EQ(ring[0].speed, 1.4);
        }

        std::vector<int> clouds;
        // The clouds keep their own period across the 400-frame cycle: on hard, with 65, they come
        // at 390 and 455 and do not restart at 400.
        for (int f = 0; f < 800; f += cloudPeriod[nd]) clouds.push_back(f);
        EXPECT_EQ(FramesOf("DarkEffect"), clouds);
        EXPECT_EQ(At(0, "DarkEffect")[0].param, 450);
        EXPECT_DOUBLE_EQ(At(0, "DarkEffect")[0].scale, 2);

        // Sparks fall on multiples of 8, so the first is at 304 and not 300. 400 is itself a
        // multiple of 8, which keeps the offsets equal in both cycles.
        EXPECT_EQ(FramesOf("ChargeEffect"), (std::vector<int>{304, 312, 320, 328, 336, 344, 704, 712, 720, 728, 736, 744}));
        EXPECT_TRUE(SoundFrames(SeCharge).empty());
        EXPECT_EQ(Of("SpellCardTitle")[0].B, 2);
    }
}

TEST_F(NoctelTest, PhaseThreePairedRingsAndSlowGlows) {
    const int period[4] = {100, 90, 80, 70}, pairs[4] = {26, 28, 30, 34}, glows[4] = {6, 8, 8, 12};
    for (int nd = 0; nd < 4; ++nd) {
        SCOPED_TRACE("nanido " + std::to_string(nd));
        ASSERT_NE(MakeBoss(0, 1, 3, nd), nullptr);
        RunPhaseFrames(700);
        std::vector<int> rings;
        for (int f = 0; f < 700; f += period[nd]) rings.push_back(f);
        EXPECT_EQ(FramesOf("CreateBullet", 9), rings);
        auto pair = At(period[nd], "CreateBullet");
        // On easy the period is 100, so a ring of slow glows, type 10, is made in the same frame
        // and has to be dropped before counting.
        std::erase_if(pair, [](const Made& m) { return m.type != 9; });
        ASSERT_EQ(static_cast<int>(pair.size()), 2 * pairs[nd]);
        EXPECT_EQ(pair[0].A, 0);
        EXPECT_EQ(pair[1].A, 1);
        EXPECT_DOUBLE_EQ(pair[0].angle, pair[1].angle);
        EXPECT_NEAR(Wrap(pair[2].angle - (Aim() + 2 * Pi / pairs[nd])), 0, 1e-6);
        EXPECT_DOUBLE_EQ(pair[0].speed, 4);
        EXPECT_EQ(pair[0].colour, 4);

        // The slow glows keep to 100 frames on all difficulties; the difficulty changes their
        // number, not their timing.
        EXPECT_EQ(FramesOf("CreateBullet", 10), (std::vector<int>{0, 100, 200, 300, 400, 500, 600}));
        EXPECT_EQ(static_cast<int>(Of("CreateBullet", 10).size()), 7 * glows[nd]);
        EXPECT_DOUBLE_EQ(Of("CreateBullet", 10)[0].speed, 1.5);
        EXPECT_EQ(Of("SpellCardTitle")[0].B, 3);
        EXPECT_EQ(boss->moving, 1);
    }
}

TEST_F(NoctelTest, TheAuraShowsOutsideEventsOnly) {
    ASSERT_NE(MakeBoss(0, 1, 0, 0), nullptr);
    // The aura is recognised by its image handle, so it needs a real image of its own, distinct
    // from the boss's sheet.
    StageEffectImage[4] = MakeGraph(16, 16);
    BossSheet[1][0] = MakeGraph(8, 8);
    auto auraDraws = [] {
        int n = 0;
        for (const headless::DrawRecord& d : headless::Draws()) n += d.handle == StageEffectImage[4];
        return n;
    };
    headless::ClearRecords();
    boss->Draw();
    EXPECT_EQ(auraDraws(), 1);
    IbentMode = 1;
    // Without clearing, the aura drawn by the first Draw would still be counted here.
    headless::ClearRecords();
    boss->Draw();
    EXPECT_EQ(auraDraws(), 0);
}

}  // namespace
