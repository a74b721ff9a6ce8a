// One normal-play frame of the story scene (Update, Judge and Draw, on the
// headless backend) with a full BulletPool (6000 slots, the player's among
// them), a full MapObjectPool (200 solid tiles) and a full MapObject001Pool (20 pushable objects); the
// wall test of the shots runs with the tile grid and with the scan it
// replaces. A second room fills both shot pools with the droppers,
// splitters, emitters, fields and field-bound shots, topped up to full
// between frames. Prints milliseconds per frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "game/GameGlobals.h"
#include "game/scene/Game_Body.h"
#include "game/shot/Bullet.h"
#include "game/shot/BulletFactory.h"
#include "game/shot/Emitters.h"
#include "game/stage/MapObject.h"
#include "game/stage/MapObjectGrid.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Resources.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// A mover standing where a new shot would, to keep the shots off the tiles
// and pushable objects that would end them: the frames all look alike.
struct Spot : CMover {
    Spot() : CMover(MoveObjectPool) {}
};

// 200 wall tiles on cells of the room picked at random, none twice.
void PlaceWalls() {
    bool taken[40][40] = {};
    while (MapObjectPool->Count() < 200) {
        const int c = 1 + std::rand() % 38, r = 1 + std::rand() % 38;
        if (taken[r][c]) continue;
        taken[r][c] = true;
        new (TakeSlot<MapObject>(MapObjectPool)) MapObject(32.0f * c, 32.0f * r, 1, 32, c, r);
    }
}

class FullShotRoom {
public:
    // The stage finds no files in the working folder and builds an empty
    // room; the room is then filled.
    FullShotRoom() {
        headless::UseHeadlessBackend();
        SelectedStage = 0;
        SelectedCharacter = 0;
        body = new Game_Body();
        for (auto& row : BulletImage)
            for (int& cell : row) cell = MakeGraph(16, 16);
        for (int& image : StageEffectImage) image = MakeGraph(64, 64);
        std::srand(7);
        RankGauge = 300;
        CameraX = 320;
        CameraY = 400;
        PlayerWorldX = 640;
        PlayerWorldY = 640;
        PlaceWalls();
        while (MapObject001Pool->Count() < 20)
            new (TakeSlot<MapObject001>(MapObject001Pool))
                MapObject001(16 + std::rand() % 1248, 16 + std::rand() % 1248);
        // Plain shots and standing timed shots of every schedule.
        const int types[] = {2, 3, 4, 9, 12, 13, 16, 29, 33, 34, 35, 37};
        const double factor = 1.0;
        Spot* spot = new (TakeSlot<Spot>(MoveObjectPool)) Spot();
        for (int i = 0; !BulletPool->Full(); ++i) {
            const int kind = std::rand() % 13, colour = std::rand() % 10;
            spot->x = 16 + std::rand() % 1248;
            spot->y = 16 + std::rand() % 1248;
            spot->radius = KindRadius(kind);
            if (TouchesMapObject(spot) || OverlapsPool(MapObject001Pool, spot)) continue;
            const double angle = (std::rand() % 360) * Pi / 180;
            if (i % 2 == 0)
                CreateBulletScaled(0, colour, kind, &factor, 0, spot->x, spot->y, angle, 0, 0, 0);
            else
                CreateBullet(100000, 100000, types[i % 12], 0, spot->x, spot->y, kind, colour, 0, angle, 0.01, 0,
                             0);
        }
        delete spot;
    }
    ~FullShotRoom() {
        delete body;
        UseMapObjectGrid = true;
    }

    Game_Body* body;
};

void BM_UpdateAndJudge(benchmark::State& state) {
    FullShotRoom room;
    UseMapObjectGrid = state.range(0) != 0;
    for (auto _ : state) {
        room.body->Update();
        room.body->Judge();
        room.body->drawList.entries.clear();
    }
    state.counters["shots"] = BulletPool->Count();
}

void BM_WholeFrame(benchmark::State& state) {
    FullShotRoom room;
    UseMapObjectGrid = state.range(0) != 0;
    for (auto _ : state) {
        room.body->Update();
        room.body->Draw();
        room.body->Judge();
        headless::ClearRecords();
    }
    state.counters["shots"] = BulletPool->Count();
}

// Both shot pools full of the shots that make shots: fields that hold and
// throw rings, burst emitters, counter-bursts, orbs, flowers, droppers and
// splitters, with the field-bound shots among them. Between frames the
// pools are topped up to their capacity again.
class FullEmitterRoom {
public:
    FullEmitterRoom() {
        headless::UseHeadlessBackend();
        SelectedStage = 0;
        SelectedCharacter = 0;
        body = new Game_Body();
        std::srand(11);
        Nanido = 3;
        RankGauge = 300;
        CameraX = 320;
        CameraY = 400;
        PlayerWorldX = 640;
        PlayerWorldY = 640;
        PlaceWalls();
        for (int i = 0; i < 8; ++i) CreateBullet(30000, 0, 23, 0, Free(), Free(), 0, 0, 0, 0, 0, 0, 150);
        for (int i = 0; i < 8; ++i) CreateBullet(30000, 12, 27, 0, Free(), Free(), 0, 0, 0, 0, 20, 0, 0);
        spot = new (TakeSlot<Spot>(MoveObjectPool)) Spot();
        TopUp();
    }
    ~FullEmitterRoom() { delete body; }

    // Refills Bullet001Pool with burst emitters and counter-bursts, and
    // BulletPool with shots of every kind these make, to the last slot.
    void TopUp() {
        for (int i = 0; !Bullet001Pool->Full(); ++i) {
            if (i % 2 == 0)
                CreateBullet(0, i % 4 / 2, 31, 80, Free(), Free(), 20, 1, 0, Angle(), 3, 0, 60);
            else
                MakeBullet039(Free(), Free(), 0, 0, 0, 0);
        }
        static const int types[] = {14, 15, 17, 18, 20, 21, 24, 25, 26, 32, 36, 5, 6};
        const double factor = 1.0;
        for (int i = 0; !BulletPool->Full(); ++i) {
            spot->x = Free();
            spot->y = Free();
            spot->radius = 8;
            if (TouchesMapObject(spot)) continue;
            const int type = types[i % 13];
            const int kind = std::rand() % 13, colour = std::rand() % 8;
            const double angle = Angle(), speed = 0.5 + std::rand() % 20 * 0.1;
            if (type == 5 || type == 6)
                CreateBulletScaled(0, colour, kind, &factor, type, spot->x, spot->y, angle, 0.5, speed, 0);
            else
                CreateBullet(20 + std::rand() % 30, 5, type, 0, spot->x, spot->y, kind, colour, 0, angle, 60, speed,
                             i % 2 ? 3 : 0);
        }
    }

    Game_Body* body;

private:
    static float Free() { return 48 + std::rand() % 1184; }
    static double Angle() { return (std::rand() % 360) * Pi / 180; }
    Spot* spot;
};

void BM_EmittersUpdateAndJudge(benchmark::State& state) {
    FullEmitterRoom room;
    for (auto _ : state) {
        state.PauseTiming();
        room.TopUp();
        state.ResumeTiming();
        room.body->Update();
        room.body->Judge();
        room.body->drawList.entries.clear();
    }
    state.counters["shots"] = BulletPool->Count();
    state.counters["emitters"] = Bullet001Pool->Count();
}

}  // namespace

BENCHMARK(BM_UpdateAndJudge)->ArgName("grid")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeFrame)->ArgName("grid")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmittersUpdateAndJudge)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
