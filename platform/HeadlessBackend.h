// The backend for tests: no window and no device. Time is a number the test
// moves, input is what the test scripted, and everything drawn, played, asked
// and printed is kept as a record.
#pragma once

#include <deque>
#include <map>

#include "platform/Backend.h"
#include "platform/Headless.h"

namespace platform {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend() { keepsNotes = true; }
    int Init(bool windowed, const std::string& titleUtf8) override;
    void End() override;
    void SetTitle(const std::string& utf8) override;
    void SetWindowed(bool windowed) override;
    bool PumpMessages() override;
    int NowMs() override;
    void Sleep(unsigned milliseconds) override;
    int ShowMessageBox(const std::string& textCp932, const std::string& captionCp932,
                       unsigned type) override;
    void ReadKeys(char* state256) override;
    int ReadPad() override;

    int CreateTexture(const std::uint8_t* rgba, int width, int height) override;
    void UpdateTexture(int id, int x, int y, int width, int height, const std::uint8_t* rgba) override;
    int CreateTargetTexture(int width, int height) override;
    void DestroyTexture(int id) override;
    bool CaptureScreen(int id, int x, int y, int width, int height) override;

    void Clear() override;
    void Flip(const std::vector<std::string>& screenLogCp932) override;
    void Geometry(int texture, Blend blend, bool linear, const UvBox& box, const Vertex* vertices,
                  int vertexCount, const int* indices, int indexCount) override;
    void Note(const DrawNote& note, const DrawState& state) override;

    int CreateFont(int size, int edgeSize, bool antialias) override;
    void DestroyFont(int id) override;
    void DrawText(int font, int x, int y, std::string_view textCp932, unsigned color,
                  unsigned edgeColor, Blend blend, Rgba tint) override;
    int TextWidth(int font, std::string_view textCp932) override;

    int CreateSound(const std::uint8_t* wav, std::size_t size, int durationMs) override;
    void DestroySound(int id) override;
    void PlaySound(int id, bool loop) override;
    void StopSound(int id) override;
    bool SoundPlaying(int id) override;
    void SetSoundVolume(int id, int volume) override;
    void NoteSound(const char* call, int handle, int value) override;
    void NoteLog(const std::string& textCp932) override;
    void NoteFileRead() override { ++fileReads; }

    // What the test controls of Headless.h reach.
    int clock = 0;
    char keys[256] = {};
    int pad = 0;
    std::deque<int> answers;
    bool windowClosed = false;
    bool windowed = false;
    int initCount = 0;
    std::string title;  // UTF-8
    std::vector<headless::DrawRecord> draws;
    std::vector<headless::SoundRecord> sounds;
    std::vector<headless::BoxRecord> boxes;
    std::vector<std::string> logLines;
    int flips = 0;
    int fileReads = 0;

private:
    struct Sound {
        int durationMs = 0;
        int startMs = 0;
        bool loop = false, playing = false;
    };
    std::map<int, Sound> sounds_;
    std::map<int, int> fontSizes_;
    int nextId_ = 1;
};

}  // namespace platform
