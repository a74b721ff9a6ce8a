// Fonts, string drawing and the on-screen log of printfDx.
#include <cstdio>
#include <deque>

#include "platform/Backend.h"
#include "platform/DxLib.h"
#include "platform/HandleTable.h"

namespace platform {
namespace {

struct Font {
    int backendId = 0;
};
HandleTable<Font> fonts;

// The screen log keeps the lines that fit on the screen; the newest at the bottom.
constexpr std::size_t screenLogLines = 28;
std::vector<std::string> screenLog;
bool screenLogLineOpen = false;

// Formats into a buffer kept from call to call, so that drawing a string
// allocates nothing once the buffer has grown; valid until the next call.
std::string_view Format(const char* format, std::va_list args) {
    static std::string out(255, '\0');
    if (!format) return {};
    std::va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(out.data(), out.size() + 1, format, copy);
    va_end(copy);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) > out.size()) {
        out.resize(static_cast<std::size_t>(n));
        std::vsnprintf(out.data(), out.size() + 1, format, args);
    }
    return std::string_view(out.data(), static_cast<std::size_t>(n));
}

void AppendScreenLog(const std::string& textCp932) {
    std::size_t start = 0;
    while (start <= textCp932.size()) {
        std::size_t end = textCp932.find('\n', start);
        std::string piece =
            textCp932.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Nothing after the last newline leaves the line closed, so the next
        // message starts a line of its own.
        if (end == std::string::npos && piece.empty()) break;
        if (screenLogLineOpen && !screenLog.empty())
            screenLog.back() += piece;
        else
            screenLog.push_back(piece);
        screenLogLineOpen = end == std::string::npos;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (screenLog.size() > screenLogLines)
        screenLog.erase(screenLog.begin(), screenLog.end() - screenLogLines);
}

}  // namespace

void ResetFonts() {
    fonts.Clear();
    screenLog.clear();
    screenLogLineOpen = false;
}

const std::vector<std::string>& ScreenLog() { return screenLog; }

}  // namespace platform

using namespace platform;

int CreateFontToHandle(const char*, int size, int, int fontType, int, int edgeSize, int) {
    // Every face is drawn with the one Japanese gothic face we ship.
    if (size <= 0) size = 16;
    bool edged = fontType == DX_FONTTYPE_EDGE || fontType == DX_FONTTYPE_ANTIALIASING_EDGE;
    bool antialias = fontType == DX_FONTTYPE_ANTIALIASING || fontType == DX_FONTTYPE_ANTIALIASING_EDGE;
    int edge = edged ? (edgeSize > 0 ? edgeSize : 1) : 0;
    int id = ActiveBackend().CreateFont(size, edge, antialias);
    if (id <= 0) return -1;
    return fonts.Add({id});
}

int DeleteFontToHandle(int fontHandle) {
    Font* font = fonts.Get(fontHandle);
    if (!font) return -1;
    ActiveBackend().DestroyFont(font->backendId);
    fonts.Remove(fontHandle);
    return 0;
}

int DrawFormatStringToHandle(int x, int y, unsigned color, int fontHandle, const char* format, ...) {
    Font* font = fonts.Get(fontHandle);
    if (!font) return -1;
    std::va_list args;
    va_start(args, format);
    const std::string_view text = Format(format, args);
    va_end(args);
    RecordText(fontHandle, x, y, color, text);
    DrawTextTinted(font->backendId, x, y, text, color, 0);
    return 0;
}

int GetDrawFormatStringWidthToHandle(int fontHandle, const char* format, ...) {
    Font* font = fonts.Get(fontHandle);
    if (!font) return -1;
    std::va_list args;
    va_start(args, format);
    const std::string_view text = Format(format, args);
    va_end(args);
    return ActiveBackend().TextWidth(font->backendId, text);
}

int printfDx(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const std::string text(Format(format, args));
    va_end(args);
    ActiveBackend().NoteLog(text);
    AppendScreenLog(text);
    return static_cast<int>(text.size());
}

int clsDx() {
    screenLog.clear();
    screenLogLineOpen = false;
    return 0;
}
