// The first 600 frames of each phase of a boss on lunatic at the top of the
// rank gauge (speed factor 1.125), in an empty room with the player standing
// 200 px below it: one iteration is one frame's logic (the pool passes and
// the hit passes). Prints milliseconds per frame, the worst frame, and the
// most shots in flight.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "game/GameGlobals.h"
#include "game/foe/Boss.h"
#include "game/player/MyShip.h"
#include "game/scene/Game_Body.h"
#include "game/shot/BulletFactory.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Resources.h"

namespace {

class BossRoom {
public:
    // The stage finds no files in the working folder and builds an empty room.
    BossRoom(int stage, int bossId, int phase) {
        headless::UseHeadlessBackend();
        SelectedStage = stage;
        SelectedCharacter = 0;
        Nanido = 3;
        body = new Game_Body();
        std::srand(7);
        RankGauge = 1200;
        CameraX = 320;
        CameraY = 400;
        BossPhase = phase;
        BossPhaseCount = 4;
        PhaseTransitionTimer = 0;
        IbentMode = 0;
        ClearTaskPool(EnemyPool);
        CreateBoss(640, 600, bossId);
        ForEachTask<Boss>(EnemyPool, [this](Boss* b) { boss = b; });
        if (boss) boss->active = 1;
        ForEachTask<MyShip>(MyShipPool, [this](MyShip* s) { ship = s; });
        if (ship) {
            ship->x = static_cast<float>(640 - CameraX);
            ship->y = static_cast<float>(800 - CameraY - 24);
        }
    }
    ~BossRoom() { delete body; }

    // Resting shots spread over the room until only `free` slots of BulletPool are left.
    void FillBulletPool(int free) {
        const double still = 0;
        for (int i = 0; BulletPool->FreeCount() > free; ++i)
            CreateBulletScaled(0, 0, 1, &still, 0, static_cast<float>(64 + (i * 37) % 1152),
                               static_cast<float>(64 + (i * 53) % 1152), 0, 0, 0, 0);
    }

    void Frame() {
        if (ship) {
            ship->hp = 1800;  // the player stays to be aimed at
            ship->deathWait = 0;
        }
        body->Update();
        body->Judge();
        body->drawList.entries.clear();
    }

    Game_Body* body;
    Boss* boss = nullptr;
    MyShip* ship = nullptr;
};

// The room's frames, with the slowest one and the most shots at once.
void TimeFrames(benchmark::State& state, BossRoom& room) {
    double worst = 0;
    int most = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        room.Frame();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        most = std::max(most, BulletPool->Count());
    }
    state.counters["worst_ms"] = worst;
    state.counters["most_shots"] = most;
}

void BM_BossPhase(benchmark::State& state) {
    BossRoom room(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    if (!room.boss || !room.ship) {
        state.SkipWithError("no boss or no player in the room");
        return;
    }
    TimeFrames(state, room);
}

// The same with BulletPool nearly full of resting shots, so the boss's
// volleys take it to its limit of 6000.
void BM_BossPhaseFullPool(benchmark::State& state) {
    BossRoom room(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    if (!room.boss || !room.ship) {
        state.SkipWithError("no boss or no player in the room");
        return;
    }
    room.Frame();  // the phase change first, which would clear the resting shots
    room.FillBulletPool(500);
    TimeFrames(state, room);
}

// The densest phase of each of the first stage's bosses.
void DensestFirstStagePhases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"stage", "id", "phase"});
    b->Args({0, 0, 2});
    b->Args({0, 1, 0});
    b->Args({0, 2, 3});
    b->Args({0, 3, 2});
}

// Stage, boss id, phase: the first stage's four, and Warbel in the second.
void FirstStageBosses(benchmark::internal::Benchmark* b) {
    b->ArgNames({"stage", "id", "phase"});
    for (int id = 0; id < 4; ++id)
        for (int phase = 0; phase < 4; ++phase) b->Args({0, id, phase});
    for (int phase = 0; phase < 4; ++phase) b->Args({1, 2, phase});
}

// The densest phase of each of the second stage's own bosses: Quorv's only
// firing phase, Bonzu's glyph crosses, Kadavo's braking and paired rings.
void DensestSecondStagePhases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"stage", "id", "phase"});
    b->Args({1, 0, 0});
    b->Args({1, 1, 3});
    b->Args({1, 3, 2});
}

void SecondStageBosses(benchmark::internal::Benchmark* b) {
    b->ArgNames({"stage", "id", "phase"});
    for (int id : {0, 1, 3})
        for (int phase = 0; phase < 4; ++phase) b->Args({1, id, phase});
}

}  // namespace

BENCHMARK(BM_BossPhase)->Apply(FirstStageBosses)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BossPhase)->Apply(SecondStageBosses)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BossPhaseFullPool)->Apply(DensestFirstStagePhases)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BossPhaseFullPool)->Apply(DensestSecondStagePhases)->Iterations(600)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
