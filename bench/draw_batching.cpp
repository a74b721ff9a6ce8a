// One frame of a crowded screen: 6000 rotated alpha-blended shots and 4000
// additive ones, sent batched and one renderer call per sprite. Reports the
// time per frame and the CPU time our layer spends queueing the draws
// (what is left of the draw loop after the renderer's own calls).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "platform/RenderControl.h"

namespace {

struct Sprite {
    float x, y, angle;
    int image;
};

class Scene {
public:
    Scene() {
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        headless::UseSdlBackend();
        ChangeWindowMode(TRUE);
        ok = DxLib_Init() == 0 && SetDrawScreen(DX_SCREEN_BACK) == 0;
        // Two 16 x 16 shot images, drawn and captured: one texture each.
        for (int i = 0; i < 2; ++i) {
            ClearDrawScreen();
            DrawCircle(8, 8, 7, i ? GetColor(120, 200, 255) : GetColor(255, 80, 80), TRUE);
            images[i] = MakeGraph(16, 16);
            ok = ok && GetDrawScreenGraph(0, 0, 16, 16, images[i]) == 0;
        }
        srand(7);
        for (int i = 0; i < 10000; ++i)
            sprites.push_back({float(rand() % 640), float(rand() % 480), float(rand() % 628) / 100,
                               i < 6000 ? 0 : 1});
    }
    ~Scene() { DxLib_End(); }

    // Returns the CPU seconds spent in the draw calls, the renderer's share included.
    double DrawFrame(int frame) {
        ClearDrawScreen();
        const double begin = render::ThreadSeconds();
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 255);
        for (int i = 0; i < 6000; ++i) {
            const Sprite& s = sprites[i];
            DrawRotaGraphF(s.x, s.y, 1.0, s.angle + frame * 0.01, images[s.image], TRUE);
        }
        SetDrawBlendMode(DX_BLENDMODE_ADD, 200);
        for (int i = 6000; i < 10000; ++i) {
            const Sprite& s = sprites[i];
            DrawRotaGraphF(s.x, s.y, 1.5, s.angle - frame * 0.01, images[s.image], TRUE);
        }
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        return render::ThreadSeconds() - begin;
    }

    bool ok = false;
    int images[2] = {};
    std::vector<Sprite> sprites;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void BM_Frame(benchmark::State& state) {
    Scene& scene = TheScene();
    if (!scene.ok) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    bool batched = state.range(0) != 0;
    render::SetBatching(batched);
    render::TakeStats();
    double layerSeconds = 0, calls = 0;
    int frame = 0;
    for (auto _ : state) {
        double drawSeconds = scene.DrawFrame(frame++);
        render::Stats inLoop = render::TakeStats();
        layerSeconds += drawSeconds - inLoop.rendererSeconds;
        ScreenFlip();
        calls += inLoop.rendererCalls + render::TakeStats().rendererCalls;
    }
    render::SetBatching(true);
    state.SetLabel(batched ? "batched" : "one call per sprite");
    state.counters["layer_ms"] = benchmark::Counter(layerSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["renderer_calls"] = benchmark::Counter(calls, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_Frame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
