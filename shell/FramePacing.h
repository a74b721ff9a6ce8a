#pragma once

// Holds each frame to its slot: 62 frames per 1000 ms, counted in cycles of
// 62 frames from the end of each cycle's first frame.

constexpr int FramesPerCycle = 62;

extern int FrameInCycle;    // 0 to 61
extern int CycleStartTime;  // GetNowCount at the end of frame 0 of the cycle
extern int LastFrameTime;   // end of the previous frame; 0 before the first

void WaitFrame();
