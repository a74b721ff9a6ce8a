#include "platform/SdlBackend.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/Cp932.h"
#include "platform/DxLib.h"
#include "platform/KeyCodes.h"
#include "platform/SdlMessageBox.h"
#include "platform/TriangleClip.h"
#include "platform/XErrors.h"
#include "platform/XFullScreen.h"

namespace platform {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {

constexpr int screenWidth = 640, screenHeight = 480;

SDL_BlendMode ToSdl(Blend blend) {
    switch (blend) {
    case Blend::Opaque: return SDL_BLENDMODE_NONE;
    case Blend::Add: return SDL_BLENDMODE_ADD;
    default: return SDL_BLENDMODE_BLEND;
    }
}

SDL_Color ToColor(unsigned rgb) {
    return {Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255};
}

// The face "HGPｺﾞｼｯｸE" and every other face become IPA P Gothic.
const std::string& FontFile() {
    static const std::string path = [] {
        const char* fixed = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
        struct stat st;
        if (::stat(fixed, &st) == 0) return std::string(fixed);
        for (const char* pattern : {"IPAPGothic", ":lang=ja"}) {
            std::string command = std::string("fc-match -f '%{file}' '") + pattern + "' 2>/dev/null";
            if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
                char buffer[1024];
                std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, pipe);
                ::pclose(pipe);
                if (n > 0) return std::string(buffer, n);
            }
        }
        return std::string();
    }();
    return path;
}

// A decibel scale: 255 is full volume and each halving of the value takes
// off 3 dB, so the quiet effects at 5 stay audible.
int MixerVolume(int volume) {
    if (volume <= 0) return 0;
    double gain = std::pow(10.0, 10.0 * std::log10(volume / 255.0) / 20.0);
    return std::max(1, int(std::lround(gain * MIX_MAX_VOLUME)));
}

}  // namespace

SdlBackend::SdlBackend() : start_(std::chrono::steady_clock::now()) {}

SdlBackend::~SdlBackend() { End(); }

int SdlBackend::Init(bool windowed, const std::string& titleUtf8) {
    windowed_ = windowed;
    title_ = titleUtf8;
    if (initialised_) {
        // A display switch: the window, the renderer and every resource stay.
        ApplyWindowMode();
        return 0;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    HandleXErrors();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return -1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (windowed_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               screenWidth, screenHeight, flags);
    if (!window_) {
        std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
        SDL_Quit();
        return -1;
    }
    NoteWindow(window_);
    // The window's destruction by another program comes only as a system event.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_)
        backBuffer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        screenWidth, screenHeight);
    if (!backBuffer_) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (renderer_)
            backBuffer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, screenWidth, screenHeight);
    }
    if (!backBuffer_) {
        std::fprintf(stderr, "SDL renderer: %s\n", SDL_GetError());
        if (renderer_) SDL_DestroyRenderer(renderer_);
        NoteWindowDestroying(window_);
        SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
        SDL_Quit();
        return -1;
    }
    NoteWindow(window_);
    SDL_SetTextureScaleMode(backBuffer_, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(renderer_, backBuffer_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    initialised_ = true;
    ApplyWindowMode();
    OpenFirstPad();
    OpenAudio();
    return 0;
}

void SdlBackend::End() {
    if (!initialised_ && textures_.empty() && fonts_.empty() && sounds_.empty()) return;
    batchVertexCount_ = batchIndexCount_ = 0;
    for (auto& [id, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
    textCache_.clear();
    for (auto& [id, f] : fonts_) {
        TTF_CloseFont(f.fill);
        if (f.outline) TTF_CloseFont(f.outline);
    }
    fonts_.clear();
    logFont_ = 0;
    for (auto& [id, s] : sounds_)
        if (s.chunk) {
            if (s.channel >= 0 && Mix_GetChunk(s.channel) == s.chunk) Mix_HaltChannel(s.channel);
            Mix_FreeChunk(s.chunk);
        }
    sounds_.clear();
    if (audioOpen_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    audioOpen_ = audioTried_ = false;
    if (TTF_WasInit()) TTF_Quit();
    if (pad_) SDL_JoystickClose(pad_);
    pad_ = nullptr;
    if (backBuffer_) SDL_DestroyTexture(backBuffer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        NoteWindowDestroying(window_);
        SDL_DestroyWindow(window_);
    }
    backBuffer_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (initialised_) SDL_Quit();
    initialised_ = false;
}

void SdlBackend::SetTitle(const std::string& utf8) {
    title_ = utf8;
    if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlBackend::SetWindowed(bool windowed) {
    windowed_ = windowed;
    ApplyWindowMode();
}

void SdlBackend::ApplyWindowMode() {
    if (!window_) return;
    fullScreenFitted_ = false;
    SDL_ShowCursor(windowed_ ? SDL_ENABLE : SDL_DISABLE);
    bool isFull = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (isFull != !windowed_)
        SDL_SetWindowFullscreen(window_, windowed_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlBackend::PumpMessages() {
    if (!initialised_) return !closed_;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT:
            // A message box's window is not the game's.
            if (event.window.event == SDL_WINDOWEVENT_CLOSE &&
                event.window.windowID == SDL_GetWindowID(window_))
                closed_ = true;
            break;
        case SDL_SYSWMEVENT: NoteSystemEvent(event); break;
        case SDL_KEYDOWN:
            if (!event.key.repeat)
                if (int code = DirectInputKeyCode(event.key.keysym.scancode)) pressedSinceRead_[code] = true;
            break;
        case SDL_JOYDEVICEADDED:
            if (!pad_) OpenFirstPad();
            break;
        case SDL_JOYDEVICEREMOVED:
            if (pad_ && SDL_JoystickInstanceID(pad_) == event.jdevice.which) {
                SDL_JoystickClose(pad_);
                pad_ = nullptr;
                OpenFirstPad();
            }
            break;
        default: break;
        }
    }
    if (WindowLost(window_)) closed_ = true;
    // Asked once a mode: a window manager that keeps its own size wins.
    if (!closed_ && !fullScreenFitted_) fullScreenFitted_ = FitFullScreenWindow(window_);
    return !closed_;
}

int SdlBackend::NowMs() {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                     start_)
                   .count());
}

void SdlBackend::Sleep(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// When no box can be shown the text goes to stderr and the answer is 0, the
// failure value of Windows; the opening question then starts full screen, as
// for Yes.
int SdlBackend::ShowMessageBox(const std::string& textCp932, const std::string& captionCp932,
                               unsigned type) {
    std::string text = Cp932ToUtf8(textCp932);
    std::string caption = captionCp932.empty() ? "Error" : Cp932ToUtf8(captionCp932);
    bool question = (type & 0xF) == MB_YESNOCANCEL;
    int answer = ShowSdlMessageBox(text, caption, question, window_, FontFile());
    if (answer == 0) std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return answer;
}

void SdlBackend::ReadKeys(char* state256) {
    for (int i = 0; i < 256; ++i) state256[i] = 0;
    if (!initialised_) return;
    int count = 0;
    const Uint8* keys = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; ++scancode)
        if (keys[scancode])
            if (int code = DirectInputKeyCode(scancode)) state256[code] = 1;
    // A tap shorter than a frame, down and up again since the last read.
    for (int code = 0; code < 256; ++code)
        if (pressedSinceRead_[code]) state256[code] = 1;
    pressedSinceRead_.fill(false);
}

void SdlBackend::OpenFirstPad() {
    for (int i = 0; !pad_ && i < SDL_NumJoysticks(); ++i) pad_ = SDL_JoystickOpen(i);
}

int SdlBackend::ReadPad() {
    if (!pad_) return 0;
    constexpr int threshold = 16384;
    unsigned bits = 0;
    int x = SDL_JoystickNumAxes(pad_) > 0 ? SDL_JoystickGetAxis(pad_, 0) : 0;
    int y = SDL_JoystickNumAxes(pad_) > 1 ? SDL_JoystickGetAxis(pad_, 1) : 0;
    Uint8 hat = SDL_JoystickNumHats(pad_) > 0 ? SDL_JoystickGetHat(pad_, 0) : 0;
    if (y > threshold || (hat & SDL_HAT_DOWN)) bits |= 1u << 0;
    if (x < -threshold || (hat & SDL_HAT_LEFT)) bits |= 1u << 1;
    if (x > threshold || (hat & SDL_HAT_RIGHT)) bits |= 1u << 2;
    if (y < -threshold || (hat & SDL_HAT_UP)) bits |= 1u << 3;
    int buttons = std::min(SDL_JoystickNumButtons(pad_), 28);
    for (int k = 0; k < buttons; ++k)
        if (SDL_JoystickGetButton(pad_, k)) bits |= 1u << (4 + k);
    return int(bits);
}

int SdlBackend::MaxTextureSide() {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return 0;
    const int side = std::min(info.max_texture_width, info.max_texture_height);
    return side > 0 ? side : 0;
}

int SdlBackend::CreateTexture(const std::uint8_t* rgba, int width, int height) {
    // Made whole before it is kept: memory running out on the way leaves
    // no half-made texture holding its pixels.
    Texture t;
    t.width = width;
    t.height = height;
    const std::size_t bytes = std::size_t(width) * height * 4;
    if (rgba)
        t.pending.assign(rgba, rgba + bytes);
    else
        t.pending.assign(bytes, 0);
    if (renderer_ && !Realize(t)) return -1;
    const int id = nextId_++;
    textures_[id] = std::move(t);
    return id;
}

void SdlBackend::UpdateTexture(int id, int x, int y, int width, int height, const std::uint8_t* rgba) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    Texture& t = it->second;
    if (t.target || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > t.width || y + height > t.height)
        return;
    if (!t.texture) {
        for (int row = 0; row < height; ++row)
            std::memcpy(t.pending.data() + (std::size_t(y + row) * t.width + x) * 4,
                        rgba + std::size_t(row) * width * 4, std::size_t(width) * 4);
        return;
    }
    // Queued draws of the texture show what it held when they were made.
    if (batchTexture_ == id) Flush();
    convertBuffer_.resize(std::size_t(width) * height * 4);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, SDL_PIXELFORMAT_ARGB8888,
                      convertBuffer_.data(), width * 4);
    SDL_Rect rect{x, y, width, height};
    SDL_UpdateTexture(t.texture, &rect, convertBuffer_.data(), width * 4);
}

int SdlBackend::CreateTargetTexture(int width, int height) {
    int id = nextId_++;
    Texture& t = textures_[id];
    t.width = width;
    t.height = height;
    t.target = true;
    if (renderer_ && !Realize(t)) {
        textures_.erase(id);
        return -1;
    }
    return id;
}

SDL_Texture* SdlBackend::Realize(Texture& t) {
    if (t.texture || !renderer_) return t.texture;
    if (t.target) {
        t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      t.width, t.height);
        if (!t.texture) return nullptr;
        SDL_SetRenderTarget(renderer_, t.texture);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderTarget(renderer_, backBuffer_);
    } else {
        std::vector<std::uint8_t> argb(t.pending.size());
        SDL_ConvertPixels(t.width, t.height, SDL_PIXELFORMAT_RGBA32, t.pending.data(), t.width * 4,
                          SDL_PIXELFORMAT_ARGB8888, argb.data(), t.width * 4);
        t.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      t.width, t.height);
        if (!t.texture) return nullptr;
        SDL_UpdateTexture(t.texture, nullptr, argb.data(), t.width * 4);
        t.pending.clear();
        t.pending.shrink_to_fit();
    }
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return t.texture;
}

void SdlBackend::DestroyTexture(int id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    if (batchTexture_ == id) Flush();
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

bool SdlBackend::CaptureScreen(int id, int x, int y, int width, int height) {
    auto it = textures_.find(id);
    if (it == textures_.end() || !renderer_) return false;
    SDL_Texture* target = Realize(it->second);
    if (!target) return false;
    Flush();
    SDL_Rect source{x, y, width, height}, destination{0, 0, width, height};
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(backBuffer_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, backBuffer_, &source, &destination);
    SDL_SetRenderTarget(renderer_, backBuffer_);
    return true;
}

void SdlBackend::Clear() {
    if (!renderer_) return;
    Flush();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlBackend::Flip(const std::vector<std::string>& screenLogCp932) {
    if (!renderer_) return;
    if (!screenLogCp932.empty()) {
        if (!logFont_) logFont_ = CreateFont(16, 1, true);
        const Rgba white{255, 255, 255, 255};
        for (std::size_t i = 0; i < screenLogCp932.size(); ++i)
            DrawText(logFont_, 2, int(i) * 16, screenLogCp932[i], 0xFFFFFF, 0, Blend::Alpha, white);
    }
    Flush();
    // The back buffer, scaled to the window and letterboxed.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int outW = screenWidth, outH = screenHeight;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    double scale = std::min(double(outW) / screenWidth, double(outH) / screenHeight);
    int w = int(screenWidth * scale), h = int(screenHeight * scale);
    SDL_Rect destination{(outW - w) / 2, (outH - h) / 2, w, h};
    SDL_SetTextureBlendMode(backBuffer_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, backBuffer_, nullptr, &destination);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, backBuffer_);
    // Strings not drawn for a while give their textures back.
    ++frame_;
    for (auto it = textCache_.begin(); it != textCache_.end();) {
        if (frame_ - it->second.lastFrame > 60) {
            DestroyTexture(it->second.texture);
            it = textCache_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlBackend::Geometry(int texture, Blend blend, bool linear, const UvBox& box, const Vertex* vertices,
                          int vertexCount, const int* indices, int indexCount) {
    if (!renderer_ || vertexCount <= 0) return;
    Batch(texture, blend, linear);
    const UvBox* textured = texture > 0 ? &box : nullptr;
    bool plain = true;
    for (int i = 0; i < vertexCount && plain; ++i) plain = WithinRendererLimits(vertices[i], textured);
    if (plain) {
        const int corners = indices ? indexCount : vertexCount;
        const int base = batchVertexCount_;
        MakeRoom(vertexCount, corners);
        std::copy(vertices, vertices + vertexCount, batchVertices_.data() + base);
        int* out = batchIndices_.data() + batchIndexCount_;
        if (indices) {
            for (int i = 0; i < corners; ++i) out[i] = base + indices[i];
        } else {
            for (int i = 0; i < corners; ++i) out[i] = base + i;
        }
        batchVertexCount_ += vertexCount;
        batchIndexCount_ += corners;
    } else {
        // Far off the screen, outside the texture or not numbers at all: only
        // what can show goes to the renderer, and the rest of the batch is safe.
        int corners = indices ? indexCount : vertexCount;
        for (int i = 0; i + 2 < corners; i += 3) {
            Vertex triangle[3], piece[maxClippedCorners];
            for (int k = 0; k < 3; ++k) triangle[k] = vertices[indices ? indices[i + k] : i + k];
            const int n = ClipTriangle(triangle, textured, piece);
            if (n < 3) continue;
            const int base = batchVertexCount_;
            MakeRoom(n, 3 * (n - 2));
            std::copy(piece, piece + n, batchVertices_.data() + base);
            int* out = batchIndices_.data() + batchIndexCount_;
            for (int k = 1; k + 1 < n; ++k, out += 3) {
                out[0] = base;
                out[1] = base + k;
                out[2] = base + k + 1;
            }
            batchVertexCount_ += n;
            batchIndexCount_ += 3 * (n - 2);
        }
    }
    if (!batching_) Flush();
}

// The quad of every image and text draw: the same triangles as through
// Geometry. The corners are written straight into the batch, field by field:
// a vertex made on the stack and copied whole is read back before its
// narrow stores have landed, a stall for each draw.
void SdlBackend::Quad(int texture, Blend blend, bool linear, const UvBox& box, const float (&corners)[4][2],
                      const float (&uv)[4][2], Rgba colour) {
    if (!renderer_) return;
    Batch(texture, blend, linear);
    MakeRoom(4, 6);
    const int base = batchVertexCount_;
    Vertex* to = batchVertices_.data() + base;
    for (int i = 0; i < 4; ++i)
        to[i] = {corners[i][0], corners[i][1], colour.r, colour.g, colour.b, colour.a, uv[i][0], uv[i][1]};
    const UvBox* textured = texture > 0 ? &box : nullptr;
    if (!WithinRendererLimits(to[0], textured) || !WithinRendererLimits(to[1], textured) ||
        !WithinRendererLimits(to[2], textured) || !WithinRendererLimits(to[3], textured)) {
        // Not yet counted in the batch: Geometry cuts them down and adds what shows.
        const Vertex quad[4] = {to[0], to[1], to[2], to[3]};
        Geometry(texture, blend, linear, box, quad, 4, quadIndices, 6);
        return;
    }
    int* out = batchIndices_.data() + batchIndexCount_;
    for (int i = 0; i < 6; ++i) out[i] = base + quadIndices[i];
    batchVertexCount_ += 4;
    batchIndexCount_ += 6;
    if (!batching_) Flush();
}

// A draw that does not share the batch's texture, blend and sampling sends
// the batch first.
void SdlBackend::Batch(int texture, Blend blend, bool linear) {
    if (texture == batchTexture_ && blend == batchBlend_ && linear == batchLinear_) return;
    Flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
    batchLinear_ = linear;
}

// The buffers of the batch only grow, and the counts say how much of them it
// holds: a draw appends its corners without a call into the library for each.
void SdlBackend::MakeRoom(int vertexCount, int indexCount) {
    const std::size_t vertices = std::size_t(batchVertexCount_) + vertexCount;
    const std::size_t indices = std::size_t(batchIndexCount_) + indexCount;
    if (vertices > batchVertices_.size() || indices > batchIndices_.size()) Grow(vertices, indices);
}

void SdlBackend::Grow(std::size_t vertices, std::size_t indices) {
    if (vertices > batchVertices_.size()) batchVertices_.resize(std::max(vertices, 2 * batchVertices_.size()));
    if (indices > batchIndices_.size()) batchIndices_.resize(std::max(indices, 2 * batchIndices_.size()));
}

void SdlBackend::Flush() {
    if (batchVertexCount_ == 0) return;
    SDL_Texture* texture = nullptr;
    bool drawable = true;
    if (batchTexture_ > 0) {
        auto it = textures_.find(batchTexture_);
        texture = it == textures_.end() ? nullptr : Realize(it->second);
        drawable = texture != nullptr;
        if (texture && it->second.linear != batchLinear_) {
            // The renderer reads a texture's sampling when it runs its queue.
            const auto begin = std::chrono::steady_clock::now();
            SDL_RenderFlush(renderer_);
            stats_.rendererSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            SDL_SetTextureScaleMode(texture, batchLinear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
            it->second.linear = batchLinear_;
        }
        if (texture) SDL_SetTextureBlendMode(texture, ToSdl(batchBlend_));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, ToSdl(batchBlend_));
    }
    if (drawable) {
        const auto begin = std::chrono::steady_clock::now();
        SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(batchVertices_.data()),
                           batchVertexCount_, batchIndices_.data(), batchIndexCount_);
        stats_.rendererSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        stats_.rendererCalls++;
        stats_.vertices += batchVertexCount_;
    }
    batchVertexCount_ = batchIndexCount_ = 0;
}

void SdlBackend::SetBatching(bool on) {
    Flush();
    batching_ = on;
}

render::Stats SdlBackend::TakeStats() {
    render::Stats taken = stats_;
    stats_ = {};
    return taken;
}

std::vector<std::uint32_t> SdlBackend::ReadBackBuffer() {
    std::vector<std::uint32_t> pixels;
    if (!renderer_) return pixels;
    Flush();
    pixels.resize(std::size_t(screenWidth) * screenHeight);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             screenWidth * 4) != 0)
        pixels.clear();
    return pixels;
}

void SdlBackend::RequestWindowClose() {
    if (!window_) return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&event);
}

int SdlBackend::CreateFont(int size, int edgeSize, bool antialias) {
    if (!TTF_WasInit() && TTF_Init() != 0) return -1;
    const std::string& file = FontFile();
    if (file.empty()) return -1;
    Font font;
    font.fill = TTF_OpenFont(file.c_str(), size);
    if (!font.fill) return -1;
    if (edgeSize > 0) {
        font.outline = TTF_OpenFont(file.c_str(), size);
        if (font.outline) TTF_SetFontOutline(font.outline, edgeSize);
        font.edge = font.outline ? edgeSize : 0;
    }
    font.antialias = antialias;
    int id = nextId_++;
    fonts_[id] = font;
    return id;
}

void SdlBackend::DestroyFont(int id) {
    auto it = fonts_.find(id);
    if (it == fonts_.end()) return;
    for (auto c = textCache_.begin(); c != textCache_.end();) {
        if (c->second.font == id) {
            DestroyTexture(c->second.texture);
            c = textCache_.erase(c);
        } else {
            ++c;
        }
    }
    TTF_CloseFont(it->second.fill);
    if (it->second.outline) TTF_CloseFont(it->second.outline);
    fonts_.erase(it);
}

// The outline in the edge colour with the fill drawn over it.
int SdlBackend::MakeTextTexture(const Font& font, const std::string& utf8, unsigned color,
                                unsigned edgeColor, CachedText& out) {
    auto render = [&](TTF_Font* f, unsigned rgb) {
        return font.antialias ? TTF_RenderUTF8_Blended(f, utf8.c_str(), ToColor(rgb))
                              : TTF_RenderUTF8_Solid(f, utf8.c_str(), ToColor(rgb));
    };
    SDL_Surface* fill = render(font.fill, color);
    if (!fill) return 0;
    SDL_Surface* composed = nullptr;
    if (font.outline) {
        SDL_Surface* outline = render(font.outline, edgeColor);
        if (outline) {
            composed = SDL_ConvertSurfaceFormat(outline, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(outline);
        }
        if (composed) {
            SDL_Rect at{font.edge, font.edge, fill->w, fill->h};
            SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(fill, nullptr, composed, &at);
        }
    }
    if (!composed) composed = SDL_ConvertSurfaceFormat(fill, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(fill);
    if (!composed) return 0;
    std::vector<std::uint8_t> rgba(std::size_t(composed->w) * composed->h * 4);
    SDL_LockSurface(composed);
    for (int row = 0; row < composed->h; ++row)
        std::memcpy(rgba.data() + std::size_t(row) * composed->w * 4,
                    static_cast<const std::uint8_t*>(composed->pixels) + std::size_t(row) * composed->pitch,
                    std::size_t(composed->w) * 4);
    SDL_UnlockSurface(composed);
    out.width = composed->w;
    out.height = composed->h;
    out.edge = font.outline ? font.edge : 0;
    SDL_FreeSurface(composed);
    int id = CreateTexture(rgba.data(), out.width, out.height);
    out.texture = id > 0 ? id : 0;
    return out.texture;
}

void SdlBackend::DrawText(int font, int x, int y, std::string_view textCp932, unsigned color,
                          unsigned edgeColor, Blend blend, Rgba tint) {
    auto f = fonts_.find(font);
    if (f == fonts_.end() || !renderer_ || textCp932.empty()) return;
    std::size_t key = std::hash<std::string_view>()(textCp932);
    for (std::size_t part : {std::size_t(font), std::size_t(color), std::size_t(edgeColor)})
        key = (key ^ part) * 0x100000001B3ull;
    auto cached = textCache_.end();
    for (auto [at, end] = textCache_.equal_range(key); at != end; ++at) {
        const CachedText& c = at->second;
        if (c.font == font && c.color == color && c.edgeColor == edgeColor && c.textCp932 == textCp932) {
            cached = at;
            break;
        }
    }
    if (cached == textCache_.end()) {
        CachedText made;
        made.font = font;
        made.color = color;
        made.edgeColor = edgeColor;
        made.textCp932 = textCp932;
        std::string utf8 = Cp932ToUtf8(textCp932);
        if (!MakeTextTexture(f->second, utf8, color, edgeColor, made)) return;
        cached = textCache_.emplace(key, std::move(made));
    }
    CachedText& text = cached->second;
    text.lastFrame = frame_;
    float l = float(x) - float(text.edge), t = float(y) - float(text.edge);
    float r = l + float(text.width), b = t + float(text.height);
    const float corners[4][2] = {{l, t}, {r, t}, {r, b}, {l, b}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Quad(text.texture, blend, false, UvBox{}, corners, uv, tint);
}

int SdlBackend::TextWidth(int font, std::string_view textCp932) {
    auto f = fonts_.find(font);
    if (f == fonts_.end()) return 0;
    std::string utf8 = Cp932ToUtf8(textCp932);
    int w = 0, h = 0;
    if (utf8.empty() || TTF_SizeUTF8(f->second.fill, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

namespace {
constexpr int MaxMixChannels = 256;
}

void SdlBackend::OpenAudio() {
    if (audioTried_) return;
    audioTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "no audio: %s\n", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "no audio: %s\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(64);
    audioOpen_ = true;
}

int SdlBackend::CreateSound(const std::uint8_t* wav, std::size_t size, int) {
    OpenAudio();
    Sound sound;
    if (audioOpen_) {
        // The mixer decodes into its own buffer: the image may go away.
        sound.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav, int(size)), 1);
        if (!sound.chunk) return -1;
    }
    int id = nextId_++;
    sounds_[id] = sound;
    return id;
}

void SdlBackend::DestroySound(int id) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return;
    StopSound(id);
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    sounds_.erase(it);
}

void SdlBackend::PlaySound(int id, bool loop) {
    auto it = sounds_.find(id);
    if (it == sounds_.end() || !it->second.chunk) return;
    StopSound(id);
    int channel = Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
    // More channels only help when every one is busy, and only up to a
    // ceiling: a chunk the mixer refuses would otherwise grow them forever.
    const int channels = Mix_AllocateChannels(-1);
    if (channel < 0 && Mix_Playing(-1) >= channels && channels < MaxMixChannels) {
        Mix_AllocateChannels(std::min(channels * 2, MaxMixChannels));
        channel = Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
    }
    if (channel >= 0) Mix_Volume(channel, MIX_MAX_VOLUME);
    it->second.channel = channel;
}

int SdlBackend::MixerChannels() const { return audioOpen_ ? Mix_AllocateChannels(-1) : 0; }

void SdlBackend::StopSound(int id) {
    if (SoundPlaying(id)) Mix_HaltChannel(sounds_[id].channel);
}

bool SdlBackend::SoundPlaying(int id) {
    auto it = sounds_.find(id);
    if (it == sounds_.end() || !it->second.chunk || it->second.channel < 0) return false;
    int channel = it->second.channel;
    return Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.chunk;
}

void SdlBackend::SetSoundVolume(int id, int volume) {
    auto it = sounds_.find(id);
    if (it != sounds_.end() && it->second.chunk) Mix_VolumeChunk(it->second.chunk, MixerVolume(volume));
}

}  // namespace platform
