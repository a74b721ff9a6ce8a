#include "shell/FramePacing.h"

#include <cstdint>

#include "platform/DxLib.h"

int FrameInCycle;
int CycleStartTime;
int LastFrameTime;

// 1000 / 62: the due time of a frame is truncated only after the addition.
constexpr double MillisecondsPerFrame = 16.129032258064516;

void WaitFrame() {
    const int n = FrameInCycle;
    int64_t wait = 0;
    if (n > 0) {
        const auto due = static_cast<int64_t>(n * MillisecondsPerFrame + CycleStartTime);
        wait = due - GetNowCount();
    } else if (LastFrameTime != 0) {
        wait = int64_t{CycleStartTime} + 1000 - GetNowCount();
    }
    if (wait > 0) Sleep(static_cast<unsigned>(wait));
    const int t = GetNowCount();
    if (n == 0) CycleStartTime = t;
    LastFrameTime = t;
    FrameInCycle = (n + 1) % FramesPerCycle;
}
