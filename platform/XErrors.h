// X errors under SDL's X11 video. Xlib's default handler ends the process on
// the first error, and errors come late: about a window that was already
// destroyed (a message box just answered, or the game window closed by
// another program) they arrive at some later request or at the display's
// closing. Here no X error ends the process; one about a window of ours that
// is gone is harmless, and one saying the game window is gone closes it.
// The loss of the display itself ends the process with status 1.
#pragma once

struct SDL_Window;
union SDL_Event;

namespace platform {

// Before SDL's video starts (SDL_Init, SDL_InitSubSystem): SDL keeps the
// handler it finds and puts it back when its video ends.
void HandleXErrors();

// Windows of ours: made (and again after SDL may have made its X window
// anew, as it does for an OpenGL renderer), and about to be destroyed by us.
void NoteWindow(SDL_Window* window);
void NoteWindowDestroying(SDL_Window* window);

// A system event (SDL_SYSWMEVENT) seen by an event loop: the destruction of a
// window of ours by someone else.
void NoteSystemEvent(const SDL_Event& event);

// True once the window was destroyed by someone else.
bool WindowLost(SDL_Window* window);

}  // namespace platform
