// The message box of the SDL backend: an ordinary window of its own with the
// text in the Japanese face and a row of buttons. SDL's own box is not used:
// on X11 it draws with core fonts that lack the Japanese text, and under some
// window managers it never gets mapped, so the program would hang at its
// first question.
#pragma once

#include <string>
#include <vector>

struct SDL_Window;

namespace platform {

// Return answers the highlighted button (the first, at the start), Left,
// Right and Tab move the highlight, Esc and closing the window answer Cancel
// (OK when it stands alone), a click answers the button clicked.
//
// Blocks until answered: IDYES, IDNO or IDCANCEL for a question, IDOK
// otherwise; 0 when no box can be shown (no display, no font). Works with or
// without the game window (given as over, may be null) and leaves the video
// subsystem and that window as they were.
int ShowSdlMessageBox(const std::string& textUtf8, const std::string& captionUtf8, bool question,
                      SDL_Window* over, const std::string& fontFile);

// Keys (DirectInput codes) that the next box finds pressed as soon as it is open.
void PressKeysInNextBox(const std::vector<int>& keyCodes);

}  // namespace platform
