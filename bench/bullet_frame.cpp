// One play frame with a full BulletPool (6000 shots) and a full
// MapObjectPool (200 solid tiles): the shots' pool passes and hit passes,
// and their draw on the headless backend, with the tile grid behind the wall
// test and with the scan it replaces.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "game/GameGlobals.h"
#include "game/scene/PlayPasses.h"
#include "game/shot/Bullet.h"
#include "game/shot/BulletFactory.h"
#include "game/stage/MapObject.h"
#include "game/stage/MapObjectGrid.h"
#include "game/task/DrawList.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Resources.h"

namespace {

// A mover standing where a new shot would, to keep shots off solid tiles.
struct Spot : CMover {
    Spot() : CMover(MoveObjectPool) {}
};

class ShotFrame {
public:
    ShotFrame() {
        headless::UseHeadlessBackend();
        CreatePlayPools();
        for (auto& row : BulletImage)
            for (int& cell : row) cell = MakeGraph(16, 16);
        for (int& image : StageEffectImage) image = MakeGraph(64, 64);
        std::srand(7);
        RankGauge = 300;
        CameraX = 320;
        CameraY = 400;
        PlayerWorldX = 640;
        PlayerWorldY = 640;
        bool taken[40][40] = {};
        while (MapObjectPool->Count() < 200) {
            const int c = 1 + std::rand() % 38, r = 1 + std::rand() % 38;
            if (taken[r][c]) continue;
            taken[r][c] = true;
            new (TakeSlot<MapObject>(MapObjectPool)) MapObject(32.0f * c, 32.0f * r, 1, 32, c, r);
        }
        for (int i = 0; i < 20; ++i)
            new (TakeSlot<MapObject001>(MapObject001Pool))
                MapObject001(16 + std::rand() % 1248, 16 + std::rand() % 1248);
        // Standing shots of the timed classes and plain ones, none of them on
        // a solid tile, so that every frame looks the same.
        const int types[] = {2, 3, 4, 9, 12, 13, 16, 29, 33, 34, 35, 37};
        const double factor = 1.0;
        Spot* spot = new (TakeSlot<Spot>(MoveObjectPool)) Spot();
        for (int i = 0; BulletPool->Count() < 6000; ++i) {
            const int kind = std::rand() % 13, colour = std::rand() % 10;
            spot->x = 16 + std::rand() % 1248;
            spot->y = 16 + std::rand() % 1248;
            spot->radius = KindRadius(kind);
            if (TouchesMapObject(spot) || OverlapsPool(MapObject001Pool, spot)) continue;
            const double angle = (std::rand() % 360) * 3.14159265358979323846 / 180;
            if (i % 2 == 0)
                CreateBulletScaled(0, colour, kind, &factor, 0, spot->x, spot->y, angle, 0, 0, 0);
            else
                CreateBullet(100000, 100000, types[i % 12], 0, spot->x, spot->y, kind, colour, 0, angle, 0.01, 0, 0);
        }
        delete spot;
    }
    ~ShotFrame() { FreePlayPools(); }

    // The passes of a play frame that the shots take part in, in their order.
    void Update() {
        RunTaskPool(drawList, MapObjectPool);
        RunTaskPool(drawList, MapObject001Pool);
        RunTaskPool(drawList, BulletPool);
        RunTaskPool(drawList, Bullet001Pool);
    }
    void Judge() {
        JudgePlayerHit();
        JudgeLazerHit();
        JudgeItemPickup();
        BlockEnemyBullets();
    }
    void Draw() {
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        DrawBulletShadows();
        drawList.Flush();
        SetDrawMode(DX_DRAWMODE_NEAREST);
        headless::ClearRecords();
    }

    DrawList drawList;
};

void BM_ShotUpdateAndJudge(benchmark::State& state) {
    ShotFrame play;
    UseMapObjectGrid = state.range(0) != 0;
    for (auto _ : state) {
        play.Update();
        play.Judge();
        play.drawList.entries.clear();
    }
    UseMapObjectGrid = true;
    state.counters["shots"] = BulletPool->Count();
}

void BM_ShotFrame(benchmark::State& state) {
    ShotFrame play;
    UseMapObjectGrid = state.range(0) != 0;
    for (auto _ : state) {
        play.Update();
        play.Draw();
        play.Judge();
    }
    UseMapObjectGrid = true;
    state.counters["shots"] = BulletPool->Count();
}

}  // namespace

BENCHMARK(BM_ShotUpdateAndJudge)->ArgName("grid")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShotFrame)->ArgName("grid")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
