// Full screen without a window manager. SDL asks the window manager for a
// full-screen window and from then on draws for the screen's size; with no
// window manager nobody answers, the window keeps its old size and shows
// only the upper-left part of the picture.
#pragma once

struct SDL_Window;

namespace platform {

// When SDL holds the window for full screen and the X window has another
// size, asks the X server for the size and place SDL draws for. True when it
// asked.
bool FitFullScreenWindow(SDL_Window* window);

}  // namespace platform
