// The backend of the game: one SDL window showing a 640 x 480 back buffer,
// SDL2_ttf text, SDL2_mixer sound, keyboard and the first joystick.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <array>
#include <chrono>
#include <unordered_map>

#include "platform/Backend.h"
#include "platform/RenderControl.h"

namespace platform {

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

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
    int MaxTextureSide() override;
    int MixerChannels() const;
    bool CaptureScreen(int id, int x, int y, int width, int height) override;

    void Clear() override;
    void Flip(const std::vector<std::string>& screenLogCp932) override;
    void Geometry(int texture, Blend blend, bool linear, const UvBox& box, const Vertex* vertices,
                  int vertexCount, const int* indices, int indexCount) override;
    void Quad(int texture, Blend blend, bool linear, const UvBox& box, const float (&corners)[4][2],
              const float (&uv)[4][2], Rgba colour) override;
    void Note(const DrawNote&, const DrawState&) override {}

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
    void NoteSound(const char*, int, int) override {}
    void NoteLog(const std::string&) override {}
    void NoteFileRead() override {}

    void SetBatching(bool on);
    render::Stats TakeStats();
    std::vector<std::uint32_t> ReadBackBuffer();
    void RequestWindowClose();

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        std::vector<std::uint8_t> pending;  // RGBA until a renderer exists
        int width = 0, height = 0;
        bool target = false;
        bool linear = false;
    };
    struct Font {
        TTF_Font* fill = nullptr;
        TTF_Font* outline = nullptr;
        int edge = 0;
        bool antialias = true;
    };
    struct CachedText {
        int font = 0;
        unsigned color = 0, edgeColor = 0;
        std::string textCp932;
        int texture = 0;
        int width = 0, height = 0, edge = 0;
        int lastFrame = 0;
    };
    struct Sound {
        Mix_Chunk* chunk = nullptr;  // none when there is no audio device
        int channel = -1;
    };

    SDL_Texture* Realize(Texture& t);
    void Batch(int texture, Blend blend, bool linear);
    void MakeRoom(int vertexCount, int indexCount);
    void Grow(std::size_t vertices, std::size_t indices);
    void Flush();
    void OpenAudio();
    void OpenFirstPad();
    void ApplyWindowMode();
    int MakeTextTexture(const Font& font, const std::string& utf8, unsigned color, unsigned edgeColor,
                        CachedText& out);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* backBuffer_ = nullptr;
    SDL_Joystick* pad_ = nullptr;
    bool initialised_ = false, closed_ = false, windowed_ = false;
    bool audioTried_ = false, audioOpen_ = false;
    bool fullScreenFitted_ = false;  // the X window asked for the full-screen size in this mode
    std::string title_;
    std::array<bool, 256> pressedSinceRead_{};  // by DirectInput code
    std::chrono::steady_clock::time_point start_;

    std::unordered_map<int, Texture> textures_;
    std::unordered_map<int, Font> fonts_;
    // By a hash of font, colours and text, so that a lookup builds no key.
    std::unordered_multimap<std::size_t, CachedText> textCache_;
    std::unordered_map<int, Sound> sounds_;
    int nextId_ = 1;
    int frame_ = 0;
    int logFont_ = 0;

    bool batching_ = true;
    int batchTexture_ = -1;
    Blend batchBlend_ = Blend::Alpha;
    bool batchLinear_ = false;
    std::vector<Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    int batchVertexCount_ = 0, batchIndexCount_ = 0;
    std::vector<std::uint8_t> convertBuffer_;
    render::Stats stats_;
};

}  // namespace platform
