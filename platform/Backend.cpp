// Which backend stands behind the calls, and the test controls of the
// headless one.
#include <time.h>

#include <memory>

#include "platform/Backend.h"
#include "platform/HeadlessBackend.h"
#include "platform/RenderControl.h"
#include "platform/SdlBackend.h"
#include "platform/SdlMessageBox.h"

namespace platform {
namespace {

std::unique_ptr<Backend> active;
HeadlessBackend* headlessBackend = nullptr;
SdlBackend* sdlBackend = nullptr;

void Replace(std::unique_ptr<Backend> next, HeadlessBackend* asHeadless, SdlBackend* asSdl) {
    // Handles belong to the backend that made them.
    ResetImages();
    ResetFonts();
    ResetSounds();
    ResetFiles();
    ResetSystem();
    if (active) active->End();
    active = std::move(next);
    headlessBackend = asHeadless;
    sdlBackend = asSdl;
}

// The controls act on the headless backend; while the SDL one runs they act
// on a stand-in that nothing reads.
HeadlessBackend& Headless() {
    static HeadlessBackend standIn;
    if (!active) headless::UseHeadlessBackend();
    return headlessBackend ? *headlessBackend : standIn;
}

}  // namespace

Backend& ActiveBackend() {
    if (!active) headless::UseHeadlessBackend();
    return *active;
}

}  // namespace platform

using platform::Headless;

namespace headless {

void UseHeadlessBackend() {
    auto backend = std::make_unique<platform::HeadlessBackend>();
    platform::HeadlessBackend* raw = backend.get();
    platform::Replace(std::move(backend), raw, nullptr);
}

void UseSdlBackend() {
    auto backend = std::make_unique<platform::SdlBackend>();
    platform::SdlBackend* raw = backend.get();
    platform::Replace(std::move(backend), nullptr, raw);
}

void SetClock(int milliseconds) { Headless().clock = milliseconds; }
void AdvanceClock(int milliseconds) { Headless().clock += milliseconds; }

void SetKey(int keyCode, bool down) {
    if (keyCode >= 0 && keyCode < 256) Headless().keys[keyCode] = down ? 1 : 0;
}
void ReleaseAllKeys() {
    for (char& key : Headless().keys) key = 0;
}
void SetPad(int bits) { Headless().pad = bits; }

void QueueMessageBoxAnswer(int answer) { Headless().answers.push_back(answer); }
void SetWindowClosed(bool closed) { Headless().windowClosed = closed; }

const std::vector<DrawRecord>& Draws() { return Headless().draws; }
const std::vector<SoundRecord>& Sounds() { return Headless().sounds; }
const std::vector<BoxRecord>& Boxes() { return Headless().boxes; }
const std::vector<std::string>& LogLines() { return Headless().logLines; }
int FlipCount() { return Headless().flips; }
int FileReadCount() { return Headless().fileReads; }

void ClearRecords() {
    auto& h = Headless();
    h.draws.clear();
    h.sounds.clear();
    h.boxes.clear();
    h.logLines.clear();
    h.flips = 0;
    h.fileReads = 0;
}

bool Windowed() { return Headless().windowed; }
int InitCount() { return Headless().initCount; }
std::string WindowTitle() { return Headless().title; }

bool IsImageHandle(int handle) { return platform::ImageAlive(handle); }
bool IsSoundHandle(int handle) { return platform::SoundAlive(handle); }
bool IsSoundPlaying(int handle) {
    return platform::SoundAlive(handle) && Headless().SoundPlaying(platform::SoundBackendId(handle));
}
int SoundVolume(int handle) { return platform::SoundVolumeOf(handle); }
std::string FileNameOfSound(int handle) { return platform::SoundFileName(handle); }

}  // namespace headless

namespace render {

void SetBatching(bool on) {
    if (platform::sdlBackend) platform::sdlBackend->SetBatching(on);
}
Stats TakeStats() { return platform::sdlBackend ? platform::sdlBackend->TakeStats() : Stats{}; }

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
std::vector<std::uint32_t> ReadBackBuffer() {
    return platform::sdlBackend ? platform::sdlBackend->ReadBackBuffer() : std::vector<std::uint32_t>{};
}

int MixerChannels() { return platform::sdlBackend ? platform::sdlBackend->MixerChannels() : 0; }

void RequestWindowClose() {
    if (platform::sdlBackend) platform::sdlBackend->RequestWindowClose();
}

void PressKeysInNextBox(const std::vector<int>& keyCodes) { platform::PressKeysInNextBox(keyCodes); }

}  // namespace render
