// The spread of the freeze in one shot-game frame: standing ice against a
// full BulletPool of 6000 on-screen shots, with JudgeIceChain's grid and with
// the plain pair walk it replaces. Two scenes: "apart", the ice in the top
// half of the view and the shots below it, so that nothing freezes (every
// frame's cost of looking); "touching", both scattered over the whole view,
// so that nearly every shot freezes at once. Both pools hand out their slots
// in a shuffled order, as after a long play. Prints milliseconds per frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <new>
#include <random>
#include <vector>

#include "game/GameGlobals.h"
#include "game/player/Ice.h"
#include "game/scene/IceChain.h"
#include "game/shot/Bullet.h"
#include "game/task/PlayPools.h"
#include "platform/Headless.h"
#include "support/IceChainPairLoop.h"

namespace {

// A placeholder filling a slot while the slots are shuffled.
struct Dot : CMover {
    explicit Dot(TaskPool* pool) : CMover(pool) {}
};

// The view widened by the 30 pixels that count as on screen.
constexpr float ViewLeft = 320 - 30, ViewTop = 400 - 30, ViewWidth = 700, ViewHeight = 540;

class IceRoom {
    template <class T>
    static void Shuffle(TaskPool* pool, std::mt19937& rng) {
        ClearTaskPool(pool);
        std::vector<CTask*> all;
        while (void* slot = TakeSlot<T>(pool)) all.push_back(new (slot) Dot(pool));
        std::shuffle(all.begin(), all.end(), rng);
        for (CTask* t : all) delete t;
    }

public:
    IceRoom() {
        headless::UseHeadlessBackend();
        CreatePlayPools();
        IcePool = new TaskPool(4000, PlayPoolSlotSize);
    }
    ~IceRoom() { FreePlayPools(); }

    // A fresh frame: the ice standing, its flash over; the shots on screen.
    // Both pools' slots are handed out in a shuffled order first, as after a
    // long play, so that their lists wander through memory.
    void Fill(int ice, bool touching, unsigned seed) {
        std::mt19937 rng(seed);
        Shuffle<Ice>(IcePool, rng);
        Shuffle<Bullet>(BulletPool, rng);
        std::uniform_real_distribution<float> across(0, ViewWidth), turn(-3, 3);
        std::uniform_real_distribution<float> iceDown(0, touching ? ViewHeight : ViewHeight / 2 - 60);
        std::uniform_real_distribution<float> shotDown(touching ? 0 : ViewHeight / 2, ViewHeight);
        for (int i = 0; i < ice; ++i) {
            Ice* made = new (TakeSlot<Ice>(IcePool))
                Ice(ViewLeft + across(rng), ViewTop + iceDown(rng), turn(rng), int(rng() % 13), int(rng() % 10), 20);
            made->flash = 0;
        }
        for (int i = 0; i < 6000; ++i) {
            const int kind = 1 + int(rng() % 12);  // the small and middle shots, radius 15 at most
            Bullet* shot = new (TakeSlot<Bullet>(BulletPool)) Bullet(0, ViewLeft + across(rng), ViewTop + shotDown(rng),
                                                                     0, 0, 0, kind, int(rng() % 10), KindRadius(kind),
                                                                     0, turn(rng));
            shot->onScreen = 1;
        }
    }
};

template <void (*Chain)()>
void BM_IceChain(benchmark::State& state) {
    IceRoom room;
    unsigned seed = 1;
    long frozen = 0;
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (!first) frozen += 6000 - BulletPool->Count();  // of the frame before
        first = false;
        room.Fill(static_cast<int>(state.range(0)), state.range(1) != 0, seed++);
        state.ResumeTiming();
        Chain();
    }
    frozen += 6000 - BulletPool->Count();
    state.counters["ice"] = static_cast<double>(state.range(0));
    state.counters["frozen"] = static_cast<double>(frozen) / static_cast<double>(state.iterations());
}

void BM_IceChainGrid(benchmark::State& state) { BM_IceChain<JudgeIceChain>(state); }
void BM_IceChainPairWalk(benchmark::State& state) { BM_IceChain<JudgeIceChainPairLoop>(state); }

}  // namespace

BENCHMARK(BM_IceChainGrid)
    ->ArgNames({"ice", "touching"})
    ->ArgsProduct({{1000, 2000, 4000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IceChainPairWalk)
    ->ArgNames({"ice", "touching"})
    ->ArgsProduct({{1000, 2000, 4000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
