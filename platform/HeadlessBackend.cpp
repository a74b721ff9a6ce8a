#include "platform/HeadlessBackend.h"

#include "platform/Cp932.h"
#include "platform/DxLib.h"

namespace platform {

int HeadlessBackend::Init(bool windowedMode, const std::string& titleUtf8) {
    windowed = windowedMode;
    title = titleUtf8;
    ++initCount;
    return 0;
}
void HeadlessBackend::End() {}
void HeadlessBackend::SetTitle(const std::string& utf8) { title = utf8; }
void HeadlessBackend::SetWindowed(bool windowedMode) { windowed = windowedMode; }
bool HeadlessBackend::PumpMessages() { return !windowClosed; }
int HeadlessBackend::NowMs() { return clock; }
void HeadlessBackend::Sleep(unsigned milliseconds) { clock += static_cast<int>(milliseconds); }

int HeadlessBackend::ShowMessageBox(const std::string& textCp932, const std::string& captionCp932,
                                    unsigned type) {
    int answer = (type & 0xF) == MB_YESNOCANCEL ? IDYES : IDOK;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    boxes.push_back({textCp932, captionCp932, type, answer});
    return answer;
}

void HeadlessBackend::ReadKeys(char* state256) {
    for (int i = 0; i < 256; ++i) state256[i] = keys[i];
}
int HeadlessBackend::ReadPad() { return pad; }

int HeadlessBackend::CreateTexture(const std::uint8_t*, int, int) { return nextId_++; }
void HeadlessBackend::UpdateTexture(int, int, int, int, int, const std::uint8_t*) {}
int HeadlessBackend::CreateTargetTexture(int, int) { return nextId_++; }
void HeadlessBackend::DestroyTexture(int) {}
bool HeadlessBackend::CaptureScreen(int, int, int, int, int) { return true; }

void HeadlessBackend::Clear() {}
void HeadlessBackend::Flip(const std::vector<std::string>&) { ++flips; }
void HeadlessBackend::Geometry(int, Blend, bool, const UvBox&, const Vertex*, int, const int*, int) {}

void HeadlessBackend::Note(const DrawNote& note, const DrawState& state) {
    headless::DrawRecord r;
    r.call = note.call;
    r.handle = note.handle;
    r.x = note.x;
    r.y = note.y;
    r.x2 = note.x2;
    r.y2 = note.y2;
    r.angle = note.angle;
    r.scale = note.scale;
    r.blendMode = state.blendMode;
    r.blendParam = state.blendParam;
    r.brightR = state.brightR;
    r.brightG = state.brightG;
    r.brightB = state.brightB;
    r.drawMode = state.drawMode;
    r.color = note.color;
    r.fill = note.fill;
    r.text = note.text;
    // A long run that never clears keeps only its newest draws.
    if (draws.size() >= headless::maxDrawRecords)
        draws.erase(draws.begin(), draws.begin() + draws.size() / 2);
    draws.push_back(std::move(r));
}

int HeadlessBackend::CreateFont(int size, int, bool) {
    int id = nextId_++;
    fontSizes_[id] = size;
    return id;
}
void HeadlessBackend::DestroyFont(int id) { fontSizes_.erase(id); }
void HeadlessBackend::DrawText(int, int, int, std::string_view, unsigned, unsigned, Blend, Rgba) {}

// Without a rasteriser: a double-byte character is as wide as the font is
// high, any other half of that.
int HeadlessBackend::TextWidth(int font, std::string_view textCp932) {
    auto it = fontSizes_.find(font);
    if (it == fontSizes_.end()) return 0;
    int width = 0;
    for (std::size_t i = 0; i < textCp932.size(); ++i) {
        if (IsCp932LeadByte(static_cast<unsigned char>(textCp932[i])) && i + 1 < textCp932.size()) {
            width += it->second;
            ++i;
        } else {
            width += it->second / 2;
        }
    }
    return width;
}

int HeadlessBackend::CreateSound(const std::uint8_t*, std::size_t, int durationMs) {
    int id = nextId_++;
    sounds_[id].durationMs = durationMs;
    return id;
}
void HeadlessBackend::DestroySound(int id) { sounds_.erase(id); }
void HeadlessBackend::PlaySound(int id, bool loop) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return;
    it->second.playing = true;
    it->second.loop = loop;
    it->second.startMs = clock;
}
void HeadlessBackend::StopSound(int id) {
    auto it = sounds_.find(id);
    if (it != sounds_.end()) it->second.playing = false;
}
// A sound played once ends when the virtual clock has passed its length.
bool HeadlessBackend::SoundPlaying(int id) {
    auto it = sounds_.find(id);
    if (it == sounds_.end() || !it->second.playing) return false;
    if (!it->second.loop && clock - it->second.startMs >= it->second.durationMs)
        it->second.playing = false;
    return it->second.playing;
}
void HeadlessBackend::SetSoundVolume(int, int) {}
void HeadlessBackend::NoteSound(const char* call, int handle, int value) {
    sounds.push_back({call, handle, value});
}
void HeadlessBackend::NoteLog(const std::string& textCp932) { logLines.push_back(textCp932); }

}  // namespace platform
