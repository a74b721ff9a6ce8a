// The seam between the calls of DxLib.h and the machinery behind them. The
// calls keep the handle tables and the draw state; a backend only turns
// textures, geometry, text, sounds and devices into pixels and noise (SDL) or
// into records (headless).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Laid out like SDL_Vertex so that a batch goes to the renderer uncopied.
struct Vertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

enum class Blend { Opaque, Alpha, Add };

// The two triangles of a quadrilateral whose corners go round it.
inline constexpr int quadIndices[6] = {0, 1, 2, 0, 2, 3};

// A draw's tint and alpha, the same at every corner.
struct Rgba {
    std::uint8_t r, g, b, a;
};

// The rectangle of a texture that a draw may show, in texture coordinates:
// one image among the others of an atlas page.
struct UvBox {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// The draw state as the game set it, for the records.
struct DrawState {
    int blendMode = 0, blendParam = 255;
    int brightR = 255, brightG = 255, brightB = 255;
    int drawMode = 0;
};

// One call as the game made it, for the headless record.
struct DrawNote {
    const char* call = "";
    int handle = 0;
    float x = 0, y = 0, x2 = 0, y2 = 0;
    double angle = 0, scale = 1;
    unsigned color = 0;
    int fill = 0;
    std::string_view text;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Window and system
    virtual int Init(bool windowed, const std::string& titleUtf8) = 0;  // again: keep everything
    virtual void End() = 0;
    virtual void SetTitle(const std::string& utf8) = 0;
    virtual void SetWindowed(bool windowed) = 0;
    virtual bool PumpMessages() = 0;  // false once the window was closed
    virtual int NowMs() = 0;
    virtual void Sleep(unsigned milliseconds) = 0;
    virtual int ShowMessageBox(const std::string& textCp932, const std::string& captionCp932,
                               unsigned type) = 0;
    virtual void ReadKeys(char* state256) = 0;
    virtual int ReadPad() = 0;

    // Textures: ids are the backend's, positive; pixels are RGBA bytes, row
    // by row. Without pixels a texture starts transparent.
    virtual int CreateTexture(const std::uint8_t* rgba, int width, int height) = 0;
    virtual void UpdateTexture(int id, int x, int y, int width, int height, const std::uint8_t* rgba) = 0;
    virtual int CreateTargetTexture(int width, int height) = 0;
    virtual void DestroyTexture(int id) = 0;
    // The largest texture side the renderer takes; 0 when it sets no limit.
    virtual int MaxTextureSide() { return 0; }
    // Copies the rectangle of the back buffer to the top left of a target texture.
    virtual bool CaptureScreen(int id, int x, int y, int width, int height) = 0;

    // Drawing into the back buffer, in call order. Texture 0 draws plain
    // colour; a textured draw shows nothing outside its box.
    virtual void Clear() = 0;
    virtual void Flip(const std::vector<std::string>& screenLogCp932) = 0;
    virtual void Geometry(int texture, Blend blend, bool linear, const UvBox& box, const Vertex* vertices,
                          int vertexCount, const int* indices, int indexCount) = 0;
    // Most draws are one quadrilateral, which a backend may take faster:
    // its corners in order round it, their texture coordinates and one colour.
    virtual void Quad(int texture, Blend blend, bool linear, const UvBox& box, const float (&corners)[4][2],
                      const float (&uv)[4][2], Rgba colour) {
        Vertex quad[4];
        for (int i = 0; i < 4; ++i)
            quad[i] = {corners[i][0], corners[i][1], colour.r, colour.g, colour.b, colour.a, uv[i][0], uv[i][1]};
        Geometry(texture, blend, linear, box, quad, 4, quadIndices, 6);
    }
    virtual void Note(const DrawNote& note, const DrawState& state) = 0;
    // Whether Note keeps anything; the draw calls skip it otherwise.
    bool keepsNotes = false;

    // Fonts: text arrives as Shift-JIS bytes.
    virtual int CreateFont(int size, int edgeSize, bool antialias) = 0;  // -1 on failure
    virtual void DestroyFont(int id) = 0;
    virtual void DrawText(int font, int x, int y, std::string_view textCp932, unsigned color,
                          unsigned edgeColor, Blend blend, Rgba tint) = 0;
    virtual int TextWidth(int font, std::string_view textCp932) = 0;

    // Sounds from validated WAV images.
    virtual int CreateSound(const std::uint8_t* wav, std::size_t size, int durationMs) = 0;
    virtual void DestroySound(int id) = 0;
    virtual void PlaySound(int id, bool loop) = 0;
    virtual void StopSound(int id) = 0;
    virtual bool SoundPlaying(int id) = 0;
    virtual void SetSoundVolume(int id, int volume) = 0;  // 0..255
    virtual void NoteSound(const char* call, int handle, int value) = 0;
    virtual void NoteLog(const std::string& textCp932) = 0;
    // Loose files are read without the backend; each read call is noted.
    virtual void NoteFileRead() = 0;
};

Backend& ActiveBackend();

// Each group of calls drops its handles when the backend changes; handle
// numbers still never repeat.
void ResetImages();
void ResetFonts();
void ResetSounds();
void ResetFiles();
void ResetSystem();

// Text drawn with the current tint and blend, and its record.
void DrawTextTinted(int font, int x, int y, std::string_view textCp932, unsigned color,
                    unsigned edgeColor);
void RecordText(int font, int x, int y, unsigned color, std::string_view text);

// The printfDx lines that the back buffer shows at each flip, Shift-JIS.
const std::vector<std::string>& ScreenLog();

// Facts for the test controls.
bool ImageAlive(int handle);
bool SoundAlive(int handle);
int SoundBackendId(int handle);
int SoundVolumeOf(int handle);
std::string SoundFileName(int handle);

}  // namespace platform
