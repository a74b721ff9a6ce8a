// The spread of the freeze: the grid of JudgeIceChain against the plain walk
// of every ice against every shot, on random scenes.
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "game/player/Ice.h"
#include "game/scene/IceChain.h"
#include "game/shot/Bullet.h"
#include "game/task/PlayPools.h"
#include "support/IceChainPairLoop.h"
#include "support/PlayWorld.h"

namespace {

struct SceneSize {
    int ice, shots, iceRoom;  // iceRoom: free IcePool slots left after the scene is built
};

// Ice and shots in clusters, so that shots touch one, several or no ice;
// odd radii, ice still flashing or melting, shots off screen, a pool that
// runs full.
void BuildScene(unsigned seed, const SceneSize& size) {
    std::mt19937 rng(seed);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    std::vector<std::pair<float, float>> centres;
    for (int i = 0; i < 12; ++i) centres.push_back({uniform(-60, 1340), uniform(-60, 1340)});
    auto near = [&](float spread) {
        const auto& c = centres[rng() % centres.size()];
        return std::pair<float, float>{c.first + uniform(-spread, spread), c.second + uniform(-spread, spread)};
    };
    delete IcePool;
    IcePool = new TaskPool(size.ice + size.iceRoom, PlayPoolSlotSize);
    for (int i = 0; i < size.ice; ++i) {
        auto [x, y] = chance(0.8) ? near(120) : std::pair<float, float>{uniform(-100, 1380), uniform(-100, 1380)};
        float r = chance(0.8) ? 20 : uniform(-30, 90);
        if (chance(0.01)) x = INFINITY;
        if (chance(0.01)) r = INFINITY;
        Ice* ice = new (TakeSlot<Ice>(IcePool)) Ice(x, y, uniform(-3, 3), int(rng() % 22) - 1, int(rng() % 11), r);
        ice->flash = chance(0.8) ? 0 : static_cast<int16_t>(rng() % 8);
        ice->vanish = chance(0.9) ? 0 : static_cast<int16_t>(rng() % 20);
    }
    for (int i = 0; i < size.shots; ++i) {
        auto [x, y] = chance(0.7) ? near(150) : std::pair<float, float>{uniform(-100, 1380), uniform(-100, 1380)};
        float r = chance(0.9) ? uniform(0, 16) : uniform(-20, 110);
        if (chance(0.005)) y = NAN;
        if (chance(0.005)) r = INFINITY;
        Bullet* shot = new (TakeSlot<Bullet>(BulletPool))
            Bullet(i, x, y, 0, 0, 0, int(rng() % 20), int(rng() % 10), r, 0, uniform(-3, 3));
        shot->onScreen = chance(0.9);
    }
}

int SlotOf(const TaskPool* pool, const void* object) {
    return static_cast<int>((static_cast<const unsigned char*>(object) - pool->block) / pool->slotSize);
}

// Everything the chain leaves behind, down to the order in which freed slots
// will be taken again.
struct Outcome {
    std::vector<std::vector<double>> ice;
    std::vector<int> shots;
    std::vector<int> nextShotSlots, nextIceSlots;
    int score, grazeBonus;
    bool operator==(const Outcome&) const = default;
};

Outcome Take() {
    Outcome out;
    ForEachTask<Ice>(IcePool, [&](Ice* i) {
        out.ice.push_back({double(SlotOf(IcePool, i)), i->x, i->y, i->angle, double(i->kind), double(i->colour),
                           i->radius, double(i->flash), double(i->vanish)});
    });
    ForEachTask<Bullet>(BulletPool, [&](Bullet* b) { out.shots.push_back(SlotOf(BulletPool, b)); });
    for (int i = 0; i < 64; ++i)
        if (void* s = BulletPool->TakeRaw()) out.nextShotSlots.push_back(SlotOf(BulletPool, s));
    for (int i = 0; i < 16; ++i)
        if (void* s = IcePool->TakeRaw()) out.nextIceSlots.push_back(SlotOf(IcePool, s));
    out.score = Score;
    out.grazeBonus = GrazeBonus;
    return out;
}

class IceChainTest : public PlayWorld {
protected:
    Outcome Run(unsigned seed, const SceneSize& size, void (*chain)()) {
        FreePlayPools();
        CreatePlayPools();
        Score = GrazeBonus = 0;
        PhaseTimer = seed % 3 == 0 ? 100 : 0;
        BuildScene(seed, size);
        chain();
        return Take();
    }
};

TEST_F(IceChainTest, TheGridFreezesExactlyAsThePairWalk) {
    const SceneSize sizes[] = {{0, 50, 10}, {40, 0, 10}, {60, 200, 1000}, {300, 600, 1000},
                               {300, 600, 25}, {800, 1500, 0}, {1, 1, 1}};
    int frozen = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const SceneSize& size = sizes[seed % std::size(sizes)];
        const Outcome walk = Run(seed, size, JudgeIceChainPairLoop);
        const Outcome grid = Run(seed, size, JudgeIceChain);
        ASSERT_EQ(grid, walk) << "seed " << seed;
        frozen += static_cast<int>(size.shots - walk.shots.size());
    }
    EXPECT_GT(frozen, 2000) << "the scenes should freeze plenty";
}

TEST_F(IceChainTest, TheWorstCaseFreezesAsThePairWalk) {
    const SceneSize full{4000 - 300, 6000, 300};
    const Outcome walk = Run(7, full, JudgeIceChainPairLoop);
    const Outcome grid = Run(7, full, JudgeIceChain);
    ASSERT_EQ(grid, walk);
    EXPECT_EQ(IcePool->FreeCount(), 0) << "the pool ran full";
}

}  // namespace
