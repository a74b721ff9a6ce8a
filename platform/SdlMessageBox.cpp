#include "platform/SdlMessageBox.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/DxLib.h"
#include "platform/KeyCodes.h"
#include "platform/XErrors.h"

namespace platform {
namespace {

constexpr int fontSize = 16;
constexpr int padding = 20;
constexpr int buttonWidth = 88, buttonHeight = 28, buttonGap = 10;
constexpr int minimumWidth = 280;

std::vector<int> pendingKeys;  // DirectInput codes, for tests

struct Button {
    const char* label;
    int answer;
    SDL_Texture* text = nullptr;
    int textWidth = 0, textHeight = 0;
    SDL_Rect rect{};
};

// Everything the box opened, closed again in reverse by the destructor, so
// that the video subsystem and TTF stand as they stood before.
class MessageWindow {
public:
    explicit MessageWindow(bool question);
    ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    bool Open(const std::string& text, const std::string& caption, SDL_Window* over,
              const std::string& fontFile);
    int Run();

private:
    void Layout();
    void Draw();
    int ButtonAt(int x, int y) const;
    int Handle(const SDL_Event& event);
    int Dismissed() const { return buttons_.back().answer; }  // Cancel, or OK when alone
    void Move(int step) { highlight_ = (highlight_ + step + int(buttons_.size())) % int(buttons_.size()); }
    SDL_Texture* Render(const char* utf8, int wrap, int& width, int& height);

    bool video_ = false, ttf_ = false;
    TTF_Font* font_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Uint32 id_ = 0;
    SDL_Texture* text_ = nullptr;
    int textWidth_ = 0, textHeight_ = 0;
    int width_ = 0, height_ = 0;  // of the content, centred in the window
    int stripTop_ = 0;
    std::vector<Button> buttons_;
    int highlight_ = 0;  // the default button
    int pressed_ = -1;   // under the mouse button held down
    std::vector<SDL_Event> kept_;  // for the game once the box is gone
};

MessageWindow::MessageWindow(bool question) {
    if (question)
        buttons_ = {{"Yes", IDYES}, {"No", IDNO}, {"Cancel", IDCANCEL}};
    else
        buttons_ = {{"OK", IDOK}};
}

MessageWindow::~MessageWindow() {
    for (Button& b : buttons_)
        if (b.text) SDL_DestroyTexture(b.text);
    if (text_) SDL_DestroyTexture(text_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        NoteWindowDestroying(window_);
        SDL_DestroyWindow(window_);
    }
    if (font_) TTF_CloseFont(font_);
    if (ttf_) TTF_Quit();
    // What the game window got meanwhile: its closing, a pad plugged in.
    for (SDL_Event& e : kept_) SDL_PushEvent(&e);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Texture* MessageWindow::Render(const char* utf8, int wrap, int& width, int& height) {
    width = height = 0;
    if (!*utf8) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font_, utf8, SDL_Color{0, 0, 0, 255}, wrap);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture) {
        width = surface->w;
        height = surface->h;
    }
    SDL_FreeSurface(surface);
    return texture;
}

bool MessageWindow::Open(const std::string& text, const std::string& caption, SDL_Window* over,
                         const std::string& fontFile) {
    HandleXErrors();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    video_ = true;
    // These drivers make windows that nobody can see or answer.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) {
        SDL_SetError("no display for a message box");
        return false;
    }
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) return false;
        ttf_ = true;
    }
    if (fontFile.empty() || !(font_ = TTF_OpenFont(fontFile.c_str(), fontSize))) return false;

    // Measured before the window exists, so that it opens at its size.
    int lines = 1;
    for (char c : text) lines += c == '\n';
    int textW = 0, textH = TTF_FontLineSkip(font_) * lines;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        int w = 0, h = 0;
        if (end > start && TTF_SizeUTF8(font_, text.substr(start, end - start).c_str(), &w, &h) == 0)
            textW = std::max(textW, w);
        start = end + 1;
    }
    const int count = int(buttons_.size());
    const int row = count * buttonWidth + (count - 1) * buttonGap;
    width_ = std::max({minimumWidth, textW + 2 * padding, row + 2 * padding});
    height_ = 2 * padding + textH + padding + buttonHeight;

    const int display = over ? std::max(0, SDL_GetWindowDisplayIndex(over)) : 0;
    // Above the game window even when that one fills the screen.
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                               SDL_WINDOWPOS_CENTERED_DISPLAY(display), width_, height_,
                               SDL_WINDOW_ALWAYS_ON_TOP);
    if (!window_) return false;
    NoteWindow(window_);
    id_ = SDL_GetWindowID(window_);
    // Plain X11 (or other) window pixels: by default SDL would put the
    // software renderer's surface on an OpenGL texture of its own.
    const char* acceleration = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    const std::string before = acceleration ? acceleration : "";
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (acceleration)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, before.c_str());
    else
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (!renderer_) return false;
    text_ = Render(text.c_str(), 0, textWidth_, textHeight_);
    for (Button& b : buttons_) b.text = Render(b.label, 0, b.textWidth, b.textHeight);
    SDL_RaiseWindow(window_);
    return true;
}

// The window manager may give the box more room than it asked for.
void MessageWindow::Layout() {
    int w = width_, h = height_;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const int left = std::max(0, (w - width_) / 2), top = std::max(0, (h - height_) / 2);
    const int count = int(buttons_.size());
    const int row = count * buttonWidth + (count - 1) * buttonGap;
    const int y = top + height_ - padding - buttonHeight;
    for (int i = 0; i < count; ++i)
        buttons_[i].rect = {left + (width_ - row) / 2 + i * (buttonWidth + buttonGap), y, buttonWidth,
                            buttonHeight};
    stripTop_ = y - padding / 2;
}

void MessageWindow::Draw() {
    Layout();
    int w = width_, h = height_;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect strip{0, stripTop_, w, h - stripTop_};
    SDL_SetRenderDrawColor(renderer_, 240, 240, 240, 255);
    SDL_RenderFillRect(renderer_, &strip);
    if (text_) {
        SDL_Rect at{std::max(0, (w - width_) / 2) + padding, std::max(0, (h - height_) / 2) + padding,
                    textWidth_, textHeight_};
        SDL_RenderCopy(renderer_, text_, nullptr, &at);
    }
    for (int i = 0; i < int(buttons_.size()); ++i) {
        const Button& b = buttons_[i];
        const bool lit = i == highlight_;
        SDL_SetRenderDrawColor(renderer_, lit ? 229 : 225, lit ? 241 : 225, lit ? 251 : 225, 255);
        SDL_RenderFillRect(renderer_, &b.rect);
        SDL_SetRenderDrawColor(renderer_, lit ? 0 : 173, lit ? 120 : 173, lit ? 215 : 173, 255);
        SDL_RenderDrawRect(renderer_, &b.rect);
        if (lit) {
            SDL_Rect inner{b.rect.x + 1, b.rect.y + 1, b.rect.w - 2, b.rect.h - 2};
            SDL_RenderDrawRect(renderer_, &inner);
        }
        if (b.text) {
            SDL_Rect at{b.rect.x + (b.rect.w - b.textWidth) / 2, b.rect.y + (b.rect.h - b.textHeight) / 2,
                        b.textWidth, b.textHeight};
            SDL_RenderCopy(renderer_, b.text, nullptr, &at);
        }
    }
    SDL_RenderPresent(renderer_);
}

int MessageWindow::ButtonAt(int x, int y) const {
    const SDL_Point p{x, y};
    for (int i = 0; i < int(buttons_.size()); ++i)
        if (SDL_PointInRect(&p, &buttons_[i].rect)) return i;
    return -1;
}

// The answer the event gives, 0 while there is none.
int MessageWindow::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
        if (event.key.windowID != id_) break;
        switch (event.key.keysym.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return buttons_[highlight_].answer;
        case SDLK_ESCAPE: return Dismissed();
        case SDLK_LEFT: Move(-1); break;
        case SDLK_RIGHT: Move(1); break;
        case SDLK_TAB: Move(event.key.keysym.mod & KMOD_SHIFT ? -1 : 1); break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.windowID != id_ || event.button.button != SDL_BUTTON_LEFT) break;
        Layout();
        pressed_ = ButtonAt(event.button.x, event.button.y);
        if (pressed_ >= 0) highlight_ = pressed_;
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.windowID != id_ || event.button.button != SDL_BUTTON_LEFT) break;
        if (pressed_ >= 0 && ButtonAt(event.button.x, event.button.y) == pressed_)
            return buttons_[pressed_].answer;
        pressed_ = -1;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != id_) {
            kept_.push_back(event);
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            return Dismissed();
        }
        break;
    case SDL_QUIT:
        kept_.push_back(event);
        return Dismissed();
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED: kept_.push_back(event); break;
    case SDL_SYSWMEVENT: NoteSystemEvent(event); break;
    default: break;
    }
    return 0;
}

int MessageWindow::Run() {
    for (int code : pendingKeys) {
        const SDL_Scancode scancode = SDL_Scancode(SdlScancode(code));
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = id_;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        SDL_PushEvent(&e);
    }
    pendingKeys.clear();
    for (;;) {
        Draw();
        SDL_Event event;
        // Woken now and then to draw again, should an exposure go missing.
        if (!SDL_WaitEventTimeout(&event, 250)) continue;
        do {
            if (int answer = Handle(event)) return answer;
        } while (SDL_PollEvent(&event));
    }
}

}  // namespace

int ShowSdlMessageBox(const std::string& textUtf8, const std::string& captionUtf8, bool question,
                      SDL_Window* over, const std::string& fontFile) {
    MessageWindow box(question);
    if (!box.Open(textUtf8, captionUtf8, over, fontFile)) return 0;
    return box.Run();
}

void PressKeysInNextBox(const std::vector<int>& keyCodes) { pendingKeys = keyCodes; }

}  // namespace platform
