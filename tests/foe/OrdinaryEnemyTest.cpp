#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "FoeWorld.h"
#include "game/foe/Enemy2.h"
#include "game/foe/Enemy4.h"
#include "game/foe/Enemy5.h"
#include "game/foe/Enemy6.h"
#include "game/foe/EnemyFactory.h"
#include "game/shot/TimedShots.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Tol = 1e-5;

std::map<int, std::vector<Shot>> Volleys(const std::vector<Shot>& shots) {
    std::map<int, std::vector<Shot>> v;
    for (const Shot& s : shots) v[s.frame].push_back(s);
    return v;
}

std::vector<int> FramesOf(const std::map<int, std::vector<Shot>>& v) {
    std::vector<int> out;
    for (const auto& [f, s] : v) out.push_back(f);
    return out;
}

class OrdinaryEnemyTest : public FoeWorld {
protected:
    // The enemy stands 2000 px above the player, so every aim points
    // straight down and a chase walks straight at it.
    Enemy* Make(int stage, int kind, int colour, int pattern) {
        SelectedStage = stage;
        PlacePlayer(400, 2400);
        return CreateEnemy(0, pattern, 400, 400, kind, colour, 16);
    }
};

TEST_F(OrdinaryEnemyTest, FactoryPicksTheClassByStageAndKind) {
    struct Case {
        int stage, kind;
        const char* made;
    } cases[] = {{0, 0, "Enemy2"}, {0, 1, "Enemy2"}, {0, 3, "Enemy2"}, {0, 9, "Enemy2"}, {1, 0, "Enemy5"},
                 {1, 1, "Enemy5"}, {1, 2, "Enemy4"}, {1, 3, "Enemy6"}, {1, 4, nullptr},  {1, -1, nullptr}};
    for (const Case& c : cases) {
        SelectedStage = c.stage;
        Enemy* e = CreateEnemy(5, 0, 64, 96, c.kind, 0, 16);
        if (!c.made) {
            EXPECT_EQ(e, nullptr) << c.stage << "/" << c.kind;
            continue;
        }
        ASSERT_NE(e, nullptr) << c.stage << "/" << c.kind;
        std::string made = dynamic_cast<Enemy2*>(e)   ? "Enemy2"
                           : dynamic_cast<Enemy4*>(e) ? "Enemy4"
                           : dynamic_cast<Enemy6*>(e) ? "Enemy6"
                                                      : "Enemy5";
        EXPECT_EQ(made, c.made) << c.stage << "/" << c.kind;
        EXPECT_EQ(e->dataIndex, 5);
        EXPECT_FLOAT_EQ(e->radius, 16);
        EXPECT_EQ(e->hp, made == "Enemy6" ? 50000 : 1000);
        EXPECT_EQ(e->maxHp, e->hp);
        if (auto* e2 = dynamic_cast<Enemy2*>(e)) {
            EXPECT_EQ(e2->moveKind, c.kind);
        }
        if (auto* e5 = dynamic_cast<Enemy5*>(e)) {
            EXPECT_EQ(e5->kind, c.kind);
        }
        if (auto* e6 = dynamic_cast<Enemy6*>(e)) {
            EXPECT_EQ(e6->kind, 3);
            EXPECT_EQ(e6->stopped, 1);
        }
        delete e;
    }
    SelectedStage = 0;
    for (int i = 0; i < 30; ++i) ASSERT_NE(CreateEnemy(i, 0, 0, 0, 0, 0, 16), nullptr);
    EXPECT_EQ(CreateEnemy(30, 0, 0, 0, 0, 0, 16), nullptr);
}

// Table colours outside the sheets are brought into range when the enemy is built.
TEST_F(OrdinaryEnemyTest, ColoursAreNormalised) {
    struct Case {
        int stage, kind, colour, colorSet;
    } cases[] = {{0, 1, 3, 3}, {0, 1, 4, 0}, {0, 1, -1, 0}, {1, 0, 4, 1}, {1, 0, -1, 2},
                 {1, 0, -3, 0}, {1, 2, 9, 9}, {1, 2, 10, 0}, {1, 2, -2, 0}};
    for (const Case& c : cases) {
        SelectedStage = c.stage;
        Enemy* e = CreateEnemy(0, 0, 0, 0, c.kind, c.colour, 16);
        int got = -100;
        if (auto* e2 = dynamic_cast<Enemy2*>(e)) got = e2->colorSet;
        if (auto* e4 = dynamic_cast<Enemy4*>(e)) got = e4->colorSet;
        if (auto* e5 = dynamic_cast<Enemy5*>(e)) got = e5->colorSet;
        EXPECT_EQ(got, c.colorSet) << c.stage << "/" << c.kind << "/" << c.colour;
        delete e;
    }
}

struct PatternCase {
    int pattern, nanido;
    std::vector<int> firstFrames;  // the first volleys within 400 frames
    int volleys;                   // all of them within 400 frames
    int perVolley, kind;
    bool ring;
    double speed;
};

// The shared patterns, the same for Enemy2, Enemy5 and (0 to 3) Enemy4.
const PatternCase SharedPatterns[] = {
    {0, 0, {0, 25, 50, 75, 125, 150, 175, 250}, 11, 3, 1, false, 3},
    {0, 1, {0, 20, 40, 60, 120, 140}, 14, 3, 1, false, 3.25},
    {0, 2, {0, 15, 30, 45, 60, 75, 120}, 21, 5, 1, false, 3.5},
    {0, 3, {0, 10, 20, 30, 40, 50, 60, 70, 120}, 28, 5, 1, false, 3.75},
    {1, 0, {0, 10, 200, 210}, 4, 1, 1, false, 5},
    {1, 1, {0, 10, 20, 200}, 6, 2, 1, false, 5},
    {1, 2, {0, 10, 20, 30, 200}, 8, 3, 1, false, 5},
    {1, 3, {0, 10, 20, 30, 40, 50, 200}, 12, 5, 1, false, 5},
    {2, 0, {0, 200}, 2, 9, 1, false, 4},
    {2, 1, {0, 20, 200, 220}, 4, 9, 1, false, 4},
    {2, 2, {0, 20, 200, 220}, 4, 9, 1, false, 4},
    {2, 3, {0, 20, 40, 200, 220, 240}, 6, 9, 1, false, 4},
    {3, 0, {0, 100}, 2, 18, 6, true, 3},
    {3, 1, {0, 90, 180, 360}, 4, 20, 6, true, 3},
    {3, 2, {0, 70, 140, 350}, 4, 24, 6, true, 3},
    {3, 3, {0, 50, 100, 150, 350}, 5, 28, 6, true, 3},
};
const PatternCase OwnPatterns[] = {
    {4, 0, {0, 20, 40, 60, 80, 160}, 15, 1, 6, false, 5},
    {4, 1, {0, 15, 30, 45, 60, 75, 90, 150}, 21, 1, 6, false, 5},
    {4, 2, {0, 12, 24, 36, 48, 60, 72, 84, 96, 156}, 26, 1, 6, false, 5},
    {4, 3, {0, 8, 16}, 38, 1, 6, false, 5},
    {5, 0, {0, 80, 160, 320}, 4, 20, 8, true, 2.5},
    {5, 1, {0, 60, 120, 180, 300, 360}, 6, 20, 8, true, 2.5},
    {5, 2, {0, 50, 100, 150, 300, 350}, 6, 20, 8, true, 2.5},
    {5, 3, {0, 40, 80, 120, 160, 320, 360}, 7, 20, 8, true, 2.5},
    {6, 0, {0, 80, 160, 320}, 4, 20, 8, true, 2.5},
    {6, 3, {0, 40, 80, 120, 160, 320, 360}, 7, 20, 8, true, 2.5},
};

void CheckPattern(const std::vector<Shot>& shots, const PatternCase& c, int colour, const std::string& who) {
    auto v = Volleys(shots);
    std::vector<int> frames = FramesOf(v);
    SCOPED_TRACE(who + " pattern " + std::to_string(c.pattern) + " nanido " + std::to_string(c.nanido));
    ASSERT_EQ(static_cast<int>(frames.size()), c.volleys);
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + c.firstFrames.size()), c.firstFrames);
    for (const auto& [f, volley] : v) {
        ASSERT_EQ(static_cast<int>(volley.size()), c.perVolley) << "frame " << f;
        for (const Shot& s : volley) {
            EXPECT_EQ(s.kind, c.kind);
            EXPECT_EQ(s.ring, c.ring);
            EXPECT_NEAR(s.speed, c.speed, Tol);
            if (c.pattern != 3) {
                EXPECT_EQ(s.colour, colour);
            }
        }
    }
}

TEST_F(OrdinaryEnemyTest, EveryPatternOfEveryEnemyOnEveryDifficulty) {
    struct Maker {
        const char* name;
        int stage, kind;
        bool ownPatterns;
    } makers[] = {{"standing Enemy2", 0, 1, true}, {"Enemy5", 1, 0, true}, {"Enemy4", 1, 2, false}};
    for (const Maker& m : makers) {
        auto run = [&](const PatternCase& c) {
            Nanido = c.nanido;
            Enemy* e = Make(m.stage, m.kind, 2, c.pattern);
            CheckPattern(Run(e, 400), c, 2, m.name);
            delete e;
            ClearTaskPool(MyShipPool);
        };
        for (const PatternCase& c : SharedPatterns) run(c);
        if (m.ownPatterns)
            for (const PatternCase& c : OwnPatterns) run(c);
    }
}

TEST_F(OrdinaryEnemyTest, PatternsOutOfRangeFireNothing) {
    struct Case {
        int stage, kind, pattern;
    } cases[] = {{0, 1, 7}, {0, 1, -1}, {1, 0, 7}, {1, 0, -1}, {1, 2, 6}, {1, 2, -1}};
    for (const Case& c : cases) {
        Enemy* e = Make(c.stage, c.kind, 0, c.pattern);
        EXPECT_TRUE(Run(e, 400).empty()) << c.stage << "/" << c.kind << "/" << c.pattern;
        delete e;
        ClearTaskPool(MyShipPool);
    }
}

TEST_F(OrdinaryEnemyTest, FanAndBurstAngles) {
    const double aim = static_cast<float>(Pi / 2);
    struct Case {
        int pattern, nanido;
        std::vector<double> offsets;  // from the aim, in the order made
    } cases[] = {
        {0, 0, {-Pi / 3, 0, Pi / 3}},
        {0, 3, {-2 * Pi / 5, -Pi / 5, 0, Pi / 5, 2 * Pi / 5}},
        {1, 0, {0}},
        {1, 1, {-Pi / 36, 0}},  // one on the aim, one 5 degrees short
        {1, 3, {-2 * Pi / 90, -Pi / 90, 0, Pi / 90, 2 * Pi / 90}},
        {2, 0,
         {-Pi / 3 - Pi / 54, -Pi / 3, -Pi / 3 + Pi / 54, -Pi / 54, 0, Pi / 54, Pi / 3 - Pi / 54, Pi / 3,
          Pi / 3 + Pi / 54}},
        {4, 0, {0}},
    };
    for (const Case& c : cases) {
        Nanido = c.nanido;
        Enemy* e = Make(0, 1, 0, c.pattern);
        std::vector<Shot> shots = Run(e, 1);
        ASSERT_EQ(shots.size(), c.offsets.size()) << c.pattern << "/" << c.nanido;
        for (std::size_t i = 0; i < shots.size(); ++i) {
            EXPECT_NEAR(shots[i].angle, aim + c.offsets[i], Tol) << c.pattern << "/" << c.nanido << " shot " << i;
            EXPECT_FLOAT_EQ(shots[i].x, 400);
            EXPECT_FLOAT_EQ(shots[i].y, 400);
        }
        delete e;
        ClearTaskPool(MyShipPool);
    }
}

TEST_F(OrdinaryEnemyTest, RingsTakeOneRandomColourEach) {
    Nanido = 2;
    Enemy* a = Make(0, 1, 0, 3);
    Enemy* b = CreateEnemy(1, 3, 700, 400, 1, 0, 16);
    std::srand(7);
    std::set<int> colours;
    std::vector<Shot> shots;
    for (int f = 0; f < 350; ++f) {
        a->Move();
        b->Move();
        ForEachTask<Bullet>(BulletPool, [&](Bullet* s) { shots.push_back({f, s->kind, s->colour, s->angle, s->speed, s->x, s->y, true}); });
        ClearTaskPool(BulletPool);
    }
    auto v = Volleys(shots);
    ASSERT_EQ(v.size(), 3u);  // frames 0, 70 and 140
    for (const auto& [f, both] : v) {
        ASSERT_EQ(both.size(), 48u);
        for (int ring = 0; ring < 2; ++ring) {
            const Shot* first = &both[ring * 24];
            for (int i = 0; i < 24; ++i) {
                const Shot& s = both[ring * 24 + i];
                EXPECT_EQ(s.colour, first->colour);
                EXPECT_GE(s.colour, 0);
                EXPECT_LT(s.colour, 5);
                EXPECT_NEAR(std::remainder(s.angle - first->angle - i * 2 * Pi / 24, 2 * Pi), 0, Tol);
            }
            colours.insert(first->colour);
        }
    }
    EXPECT_GT(colours.size(), 1u);
}

TEST_F(OrdinaryEnemyTest, WallsSpanTenPoints) {
    Enemy* e = Make(0, 1, 1, 5);
    std::vector<Shot> shots = Run(e, 1);
    ASSERT_EQ(shots.size(), 20u);
    for (int i = 0; i < 10; ++i) {
        const int d = 80 - 16 * i;
        for (int k = 0; k < 2; ++k) {
            const Shot& s = shots[2 * i + k];
            EXPECT_FLOAT_EQ(s.x, 400 - d);
            EXPECT_FLOAT_EQ(s.y, 400);
            EXPECT_NEAR(s.angle, k == 0 ? -Pi / 2 : Pi / 2, Tol);
            EXPECT_EQ(s.colour, 1);
        }
    }
    delete e;
    e = CreateEnemy(1, 6, 400, 400, 1, 1, 16);
    shots = Run(e, 1);
    ASSERT_EQ(shots.size(), 20u);
    EXPECT_FLOAT_EQ(shots[0].y, 320);
    EXPECT_FLOAT_EQ(shots[19].y, 464);
    EXPECT_NEAR(shots[0].angle, Pi, Tol);
    EXPECT_NEAR(shots[1].angle, 0, Tol);
}

// Plain shots keep the factor of the moment the enemy was built; rings take
// the factor of the moment they are fired.
TEST_F(OrdinaryEnemyTest, SpeedFactorCopyIsFrozenAtConstruction) {
    RankGauge = 0;
    Enemy* plain = Make(0, 1, 0, 4);
    Enemy* ring = CreateEnemy(1, 3, 700, 400, 1, 0, 16);
    RankGauge = 1200;
    std::vector<Shot> a = Run(plain, 1);
    std::vector<Shot> b = Run(ring, 1);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_NEAR(a[0].speed, 5 * 0.75, Tol);
    ASSERT_FALSE(b.empty());
    EXPECT_NEAR(b[0].speed, 3 * 1.125, Tol);
}

TEST_F(OrdinaryEnemyTest, Enemy4CrossesTurnBothWays) {
    struct Case {
        int nanido;
        std::vector<int> firstFrames;
        int volleys;
    } cases[] = {{0, {0, 7, 15, 22, 30}, 39}, {1, {0, 1, 5, 6, 10}, 112}, {2, {0, 1, 2, 7, 8, 9, 15}, 117},
                 {3, {0, 1, 2, 5, 6, 7, 10}, 168}};
    for (const Case& c : cases) {
        Nanido = c.nanido;
        Enemy* e = Make(1, 2, 0, 4);
        std::vector<Bullet033*> made;
        std::map<int, std::vector<std::pair<double, int>>> v;
        for (int f = 0; f < 400; ++f) {
            e->Move();
            ForEachTask<Bullet>(BulletPool, [&](Bullet* b) {
                auto* cross = dynamic_cast<Bullet033*>(b);
                ASSERT_NE(cross, nullptr);
                EXPECT_EQ(cross->kind, 4);
                EXPECT_FLOAT_EQ(cross->radius, 5);
                EXPECT_FLOAT_EQ(cross->speed, 0);
                EXPECT_DOUBLE_EQ(cross->startSpeed, 0.5);
                EXPECT_DOUBLE_EQ(cross->speedCap, 1.5 + 0.25 * c.nanido);
                v[f].push_back({cross->angle, cross->colour});
            });
            ClearTaskPool(BulletPool);
        }
        std::vector<int> frames;
        for (const auto& [f, s] : v) frames.push_back(f);
        ASSERT_EQ(static_cast<int>(frames.size()), c.volleys) << c.nanido;
        EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + c.firstFrames.size()), c.firstFrames);
        for (const auto& [f, s] : v) {
            ASSERT_EQ(s.size(), 4u);
            const int colour = s[0].second;
            const double turn = (colour == 0 ? 1 : -1) * f * Pi / 60;
            for (int j = 0; j < 4; ++j) {
                EXPECT_EQ(s[j].second, colour);
                EXPECT_NEAR(s[j].first, j * Pi / 2 + turn, Tol) << "frame " << f;
            }
        }
        EXPECT_EQ(SoundEffectRequest[SeEnemyShot], 0);
        delete e;
        ClearTaskPool(MyShipPool);
    }
}

TEST_F(OrdinaryEnemyTest, Enemy4SideFansKeepTheirAxis) {
    struct Case {
        int nanido, n;
        std::vector<int> firstFrames;
        std::vector<int> renewals;  // frames that take a new axis, within 1200
    } cases[] = {{0, 3, {0, 4, 8, 12, 16, 200}, {0, 300, 600, 900}},
                 {1, 3, {0, 4, 8, 12, 16, 70}, {0, 1050}},
                 {2, 5, {0, 4, 8, 12, 16, 20, 24, 28, 60}, {0, 300, 600, 900}},
                 {3, 7, {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 50}, {0, 150, 300, 450, 600, 750, 900, 1050}}};
    for (const Case& c : cases) {
        Nanido = c.nanido;
        ClearTaskPool(MyShipPool);
        Enemy4* e = static_cast<Enemy4*>(Make(1, 2, 3, 5));
        std::vector<int> frames, renewals;
        double axis = -100;
        for (int f = 0; f < 1200; ++f) {
            // The player circles, so every renewal shows.
            PlayerWorldX = static_cast<float>(e->x + 500 * std::cos(f * 0.01));
            PlayerWorldY = static_cast<float>(e->y + 500 * std::sin(f * 0.01));
            e->Move();
            std::vector<Bullet*> shots;
            ForEachTask<Bullet>(BulletPool, [&](Bullet* b) { shots.push_back(b); });
            if (!shots.empty()) {
                frames.push_back(f);
                if (e->lockedFacing != axis) renewals.push_back(f);
                axis = e->lockedFacing;
                ASSERT_EQ(static_cast<int>(shots.size()), 2 * c.n);
                const double s = Pi / c.n, l = axis;
                for (int i = 0; i < c.n; ++i) {
                    Bullet* left = shots[2 * i];
                    Bullet* right = shots[2 * i + 1];
                    EXPECT_EQ(left->kind, 8);
                    EXPECT_EQ(left->colour, 3);
                    EXPECT_NEAR(left->angle, l + (c.n / 2 + 2 - i) * s, Tol);
                    EXPECT_NEAR(right->angle, l - (c.n / 2 + 2 - i) * s, Tol);
                    EXPECT_NEAR(left->x, e->x + 30 * std::cos(l + Pi / 2), 1e-3);
                    EXPECT_NEAR(right->y, e->y + 30 * std::sin(l - Pi / 2), 1e-3);
                    EXPECT_NEAR(left->speed, 3 + 0.25 * c.nanido, Tol);
                }
            }
            ClearTaskPool(BulletPool);
        }
        EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + c.firstFrames.size()), c.firstFrames) << c.nanido;
        EXPECT_EQ(renewals, c.renewals) << c.nanido;
        delete e;
    }
}

TEST_F(OrdinaryEnemyTest, ChasersWalkStraightThroughWalls) {
    PlaceDot(MapObjectPool, 384, 420, 32);
    for (int kind : {0, 2}) {
        Enemy* e = Make(1, kind, 0, -1);
        for (int f = 0; f < 100; ++f) e->Move();
        EXPECT_NEAR(e->x, 400, 1e-3) << kind;
        EXPECT_NEAR(e->y, 400 + 120, 1e-2) << kind;
        EXPECT_EQ(e->frame, 100);
        delete e;
        ClearTaskPool(MyShipPool);
    }
}

TEST_F(OrdinaryEnemyTest, Enemy4SparksRiseAndShrink) {
    Enemy4* e = static_cast<Enemy4*>(Make(1, 2, 0, -1));
    int live = 0;
    for (int f = 0; f <= 60; ++f) {
        e->Move();
        live = 0;
        int fresh = 0;
        for (int i = 0; i < 5; ++i) {
            if (e->sparkAge[i] < 0) continue;
            ++live;
            if (e->sparkAge[i] == 1) {
                ++fresh;
                EXPECT_FLOAT_EQ(e->sparkScale[i], 0.6f - 0.015f);
                EXPECT_GE(e->sparkOffsetX[i], -7);
                EXPECT_LE(e->sparkOffsetX[i], 6);
                EXPECT_LE(e->sparkOffsetY[i], -1);
                EXPECT_GE(e->sparkOffsetY[i], -5);
            }
        }
        EXPECT_EQ(fresh, f % 6 == 0 ? 1 : 0) << f;
    }
    EXPECT_EQ(live, 5);
}

TEST_F(OrdinaryEnemyTest, Enemy2WakesChasesAndFallsAsleep) {
    Nanido = 0;
    Enemy2* e = static_cast<Enemy2*>(Make(0, 0, 0, 4));
    ClearTaskPool(MyShipPool);
    MyShip* player = PlacePlayer(400, 520);  // 120 px below: out of sight while it faces up
    std::srand(3);
    e->facing = -Pi / 2;
    std::vector<Shot> shots = Run(e, 59);
    EXPECT_TRUE(shots.empty());
    EXPECT_EQ(e->awake, 0);
    EXPECT_EQ(e->counter, 59);
    e->facing = 5;  // a value no turn gives
    Run(e, 1);
    EXPECT_EQ(e->counter, 0);
    EXPECT_NEAR(std::remainder(e->facing, Pi / 2), 0, 1e-12);  // turned to an axis

    // Within 100 + 6 px it wakes, then fires and walks at 1.5 px a frame.
    player->y = 400 + 105;
    PlayerWorldY = 505;
    Run(e, 1);
    EXPECT_EQ(e->awake, 1);
    EXPECT_FLOAT_EQ(e->y, 400);
    shots = Run(e, 20);
    EXPECT_EQ(shots.size(), 1u);  // frame 80 of pattern 4 on easy
    EXPECT_NEAR(e->y, 430, 1e-3);

    // Out of sight it keeps walking for 150 frames, then sleeps.
    ClearTaskPool(MyShipPool);
    PlayerWorldY = 2000;
    Run(e, 150);
    EXPECT_EQ(e->awake, 1);
    Run(e, 1);
    EXPECT_EQ(e->awake, 0);
    EXPECT_EQ(e->counter, 151);
    // The counter left over from the chase turns it again on the next frame.
    e->facing = 5;
    Run(e, 1);
    EXPECT_EQ(e->counter, 0);
    EXPECT_NE(e->facing, 5);
    const float y = e->y;
    Run(e, 30);
    EXPECT_FLOAT_EQ(e->y, y);
}

TEST_F(OrdinaryEnemyTest, DrawsFaceThePlayerAndHideDuringEvents) {
    SelectedStage = 1;
    PlacePlayer(400, 600);  // straight below
    Enemy* e = CreateEnemy(0, -1, 400, 400, 0, 4, 16);
    BossSheet[6][17] = MakeGraph(64, 64);
    for (int f = 0; f < 20; ++f) e->Move();
    headless::ClearRecords();
    e->Draw();
    EXPECT_EQ(e->imageIndex, 16 + 1);  // facing down, second walking cell at frame 20
    ASSERT_EQ(headless::Draws().size(), 1u);
    EXPECT_EQ(headless::Draws()[0].handle, BossSheet[6][17]);
    headless::ClearRecords();
    IbentMode = 1;
    e->Draw();
    EXPECT_TRUE(headless::Draws().empty());
}

}  // namespace
