// Frame pacing on the real clock: five seconds of frames through WaitFrame,
// with and without some work in each frame. Reports the frames per second
// and the spread of the frame times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/Headless.h"
#include "shell/FramePacing.h"

namespace {

using Clock = std::chrono::steady_clock;

void Work(std::chrono::microseconds length) {
    const auto end = Clock::now() + length;
    while (Clock::now() < end) {
    }
}

void BM_FramePacing(benchmark::State& state) {
    headless::UseSdlBackend();
    const auto work = std::chrono::milliseconds(state.range(0));
    const int frames = 5 * FramesPerCycle;
    std::vector<double> frameMs;
    for (auto _ : state) {
        FrameInCycle = 0;
        CycleStartTime = 0;
        LastFrameTime = 0;
        frameMs.clear();
        WaitFrame();
        auto last = Clock::now();
        const auto first = last;
        for (int i = 0; i < frames; ++i) {
            Work(work);
            WaitFrame();
            const auto now = Clock::now();
            frameMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        }
        const double seconds = std::chrono::duration<double>(last - first).count();
        state.counters["frames_per_s"] = frames / seconds;
    }
    std::sort(frameMs.begin(), frameMs.end());
    const double mean = std::accumulate(frameMs.begin(), frameMs.end(), 0.0) / frameMs.size();
    double variance = 0;
    for (double ms : frameMs) variance += (ms - mean) * (ms - mean);
    state.counters["frame_ms_mean"] = mean;
    state.counters["frame_ms_stddev"] = std::sqrt(variance / frameMs.size());
    state.counters["frame_ms_min"] = frameMs.front();
    state.counters["frame_ms_p50"] = frameMs[frameMs.size() / 2];
    state.counters["frame_ms_p99"] = frameMs[frameMs.size() * 99 / 100];
    state.counters["frame_ms_max"] = frameMs.back();
}
BENCHMARK(BM_FramePacing)->Arg(0)->Arg(10)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
