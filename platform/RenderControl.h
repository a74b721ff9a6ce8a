// Controls of the SDL backend for its tests and the draw benchmarks. Except
// for SetAtlas they do nothing while the headless backend runs.
#pragma once

#include <cstdint>
#include <vector>

namespace render {

// On (the default): consecutive draws that share a texture, blend and
// sampling go to the renderer as one geometry call. Off: one call per draw.
void SetBatching(bool on);

// On (the default): images made from memory from now on are cells of the
// shared atlas pages. Off: each picture is a texture of its own, as a
// benchmark's other side.
void SetAtlas(bool on);

struct Stats {
    int rendererCalls = 0;     // geometry calls sent to the renderer
    int vertices = 0;
    // Time inside those calls and the queue runs they force, on the wall
    // clock: a clock of the thread's CPU costs a system call each time.
    double rendererSeconds = 0;
};
Stats TakeStats();  // since the last TakeStats

// The CPU time of the calling thread, which other programs on the machine
// do not stretch.
double ThreadSeconds();

// The back buffer as 0xAARRGGBB pixels, row by row (640 x 480).
std::vector<std::uint32_t> ReadBackBuffer();

// How many channels the mixer has now; 0 without sound.
int MixerChannels();

// What closing the window from its title bar sends.
void RequestWindowClose();

// Keys (DirectInput codes) that the next message box finds pressed as soon
// as it is open, so that a test answers it without a second thread.
void PressKeysInNextBox(const std::vector<int>& keyCodes);

}  // namespace render
