// The draw of one story play frame on the SDL backend: the game's own art
// from data.dat, a full BulletPool of standing shots of mixed kinds and
// colours on the screen, drawn with their shadows in depth order, and the
// flip. Side by side in one run: every image a cell of the shared atlas
// pages (atlas:1) and each picture a texture of its own (atlas:0). Under a
// display this is the renderer the game uses there (OpenGL, in software
// under Xvfb); without one, SDL's software renderer. Reports milliseconds
// per frame, renderer calls per frame, and layer_ms, the CPU time of the
// draw calls less the renderer's share.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "game/GameGlobals.h"
#include "game/scene/Game_Body.h"
#include "game/shot/Bullet.h"
#include "game/shot/BulletFactory.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "platform/RenderControl.h"
#include "shell/Resources.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// A working folder holding only data.dat: the stage loads its art and finds
// no room tables, so the room is empty but for the shots.
class PlayFolder {
public:
    PlayFolder() : home(std::filesystem::current_path()) {
        char pattern[] = "/tmp/play_frame_draw.XXXXXX";
        folder = ::mkdtemp(pattern);
        std::filesystem::create_symlink(std::filesystem::path(KELVORRA_GAME_DATA) / "data.dat", folder / "data.dat");
        std::filesystem::current_path(folder);
    }
    ~PlayFolder() {
        std::filesystem::current_path(home);
        std::filesystem::remove_all(folder);
    }

private:
    std::filesystem::path home, folder;
};

class FullShotScreen {
public:
    explicit FullShotScreen(bool atlas) {
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        headless::UseSdlBackend();
        render::SetAtlas(atlas);
        ChangeWindowMode(TRUE);
        ok = DxLib_Init() == 0 && SetDrawScreen(DX_SCREEN_BACK) == 0;
        if (!ok) return;
        LoadStartupData();
        SelectedStage = 0;
        SelectedCharacter = 0;
        body = new Game_Body();
        RankGauge = 300;
        CameraX = 320;
        CameraY = 400;
        std::srand(5);
        const double still = 1.0;
        while (!BulletPool->Full()) {
            const int kind = std::rand() % 13, colour = std::rand() % 5;
            const float x = float(CameraX + 8 + std::rand() % 624), y = float(CameraY + 8 + std::rand() % 464);
            CreateBulletScaled(0, colour, kind, &still, 0, x, y, (std::rand() % 360) * Pi / 180, 0, 0, 0);
        }
        ok = BulletImage[0][0] > 0;
    }
    ~FullShotScreen() {
        delete body;
        DxLib_End();
        render::SetAtlas(true);
        headless::UseHeadlessBackend();
    }

    bool ok = false;
    Game_Body* body = nullptr;
};

void BM_PlayFrameDraw(benchmark::State& state) {
    PlayFolder folder;
    FullShotScreen screen(state.range(0) != 0);
    if (!screen.ok) {
        state.SkipWithError("no SDL renderer or no data.dat");
        return;
    }
    // The first frame makes the text textures and the discs of the shadows.
    screen.body->Update();
    screen.body->Draw();
    ScreenFlip();
    render::TakeStats();
    double calls = 0, layerSeconds = 0, drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        screen.body->Update();
        state.ResumeTiming();
        const double begin = render::ThreadSeconds();
        screen.body->Draw();
        const double drawSeconds = render::ThreadSeconds() - begin;
        const render::Stats inDraw = render::TakeStats();
        ScreenFlip();
        layerSeconds += drawSeconds - inDraw.rendererSeconds;
        calls += inDraw.rendererCalls + render::TakeStats().rendererCalls;
        drawn += BulletPool->Count();
    }
    state.counters["renderer_calls"] = benchmark::Counter(calls, benchmark::Counter::kAvgIterations);
    state.counters["layer_ms"] = benchmark::Counter(layerSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["shots"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_PlayFrameDraw)->ArgName("atlas")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
