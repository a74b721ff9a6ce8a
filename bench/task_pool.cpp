// The object model's own costs at full BulletPool size: one pool pass over
// 6000 objects that create and delete as shots do, and the depth sort of a
// frame's draw list.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "game/task/DrawList.h"
#include "game/task/TaskPool.h"

namespace {

TaskPool* Pool = nullptr;

class Shot : public CMover {
public:
    explicit Shot(float y_) : CMover(Pool) {
        alive = 1;
        onScreen = 1;
        y = y_;
    }
    // Every 50th frame of a shot it dies and a new one takes its place.
    void Move() override {
        if (++frame % 50 == 0) {
            alive = 0;
            if (void* s = TakeSlot<Shot>(Pool)) new (s) Shot(y + 1);
        }
    }
};

void Fill(int count) {
    for (int i = 0; i < count; ++i) {
        Shot* s = new (TakeSlot<Shot>(Pool)) Shot(static_cast<float>(std::rand() % 1280));
        s->frame = i % 50;
    }
}

void BM_RunTaskPool(benchmark::State& state) {
    Pool = new TaskPool(6000, 300);
    Fill(5900);
    DrawList list;
    for (auto _ : state) {
        RunTaskPool(list, Pool);
        list.entries.clear();
    }
    ClearTaskPool(Pool);
    delete Pool;
}
BENCHMARK(BM_RunTaskPool);

void BM_SortDrawList(benchmark::State& state) {
    Pool = new TaskPool(6000, 300);
    Fill(static_cast<int>(state.range(0)));
    DrawList list;
    for (auto _ : state) {
        state.PauseTiming();
        ForEachTask<CMover>(Pool, [&](CMover* m) { list.Append(m); });
        state.ResumeTiming();
        list.Sort();
        list.entries.clear();
    }
    ClearTaskPool(Pool);
    delete Pool;
}
BENCHMARK(BM_SortDrawList)->Arg(500)->Arg(6000);

}  // namespace

BENCHMARK_MAIN();
