#include "platform/XErrors.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include <X11/Xlib.h>

namespace platform {
namespace {

enum class State { Live, Destroyed, Lost };

// By X window id. Ids are not given out again while the program runs, so
// destroyed ones stay known.
std::mutex lock;
std::unordered_map<unsigned long, State> windows;
std::unordered_map<SDL_Window*, unsigned long> standsOn;  // the X window under each SDL window now

unsigned long XWindowOf(SDL_Window* window) {
    if (!window) return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

void MarkDestroyed(unsigned long id) {
    auto it = windows.find(id);
    if (it != windows.end() && it->second == State::Live) it->second = State::Destroyed;
}

int OnXError(Display* display, XErrorEvent* error) {
    {
        std::lock_guard<std::mutex> hold(lock);
        auto it = windows.find(error->resourceid);
        if (it != windows.end()) {
            if (it->second == State::Live && (error->error_code == BadWindow || error->error_code == BadDrawable))
                it->second = State::Lost;
            if (it->second != State::Live) return 0;
        }
    }
    char text[128] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d.%d, resource 0x%lx)\n", text, error->request_code,
                 error->minor_code, error->resourceid);
    return 0;
}

// Xlib's own handler calls exit, whose destructors then wait on the dead
// connection for ever. Nothing can be shown any more and saves are written
// whole or not at all, so the process ends here and now.
int OnConnectionLost(Display* display) {
    std::fprintf(stderr, "Lost the connection to the display %s\n", DisplayString(display));
    std::_Exit(1);
}

}  // namespace

void HandleXErrors() {
    // Only while SDL's video is down: while it runs, SDL's own handler sits
    // on top and hands every error on to the one it found.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnConnectionLost);
}

void NoteWindow(SDL_Window* window) {
    const unsigned long id = XWindowOf(window);
    if (!id) return;
    std::lock_guard<std::mutex> hold(lock);
    unsigned long& before = standsOn[window];
    if (before != id) MarkDestroyed(before);
    before = id;
    windows[id] = State::Live;
}

void NoteWindowDestroying(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    std::lock_guard<std::mutex> hold(lock);
    auto it = windows.find(info.info.x11.window);
    if (it != windows.end() && it->second == State::Lost) {
        // SDL hides a window before destroying it and waits for the server
        // to say it is unmapped, which it never says of a window that is no
        // more: it hears it now.
        XEvent unmapped{};
        unmapped.xunmap.type = UnmapNotify;
        unmapped.xunmap.display = info.info.x11.display;
        unmapped.xunmap.event = unmapped.xunmap.window = info.info.x11.window;
        XPutBackEvent(info.info.x11.display, &unmapped);
    }
    MarkDestroyed(info.info.x11.window);
    standsOn.erase(window);
}

void NoteSystemEvent(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != DestroyNotify) return;
    std::lock_guard<std::mutex> hold(lock);
    auto it = windows.find(x.xdestroywindow.window);
    if (it != windows.end() && it->second == State::Live) it->second = State::Lost;
}

bool WindowLost(SDL_Window* window) {
    const unsigned long id = XWindowOf(window);
    if (!id) return false;
    std::lock_guard<std::mutex> hold(lock);
    auto it = windows.find(id);
    return it != windows.end() && it->second == State::Lost;
}

}  // namespace platform
