#pragma once

// The game's entry: start-up, the frame loop and the end.

extern int WindowModeFlag;  // 1 window, 0 full screen
extern int QuitRequested;   // 1 once the menus answered 'E'

// Returns the process's exit status: 0 on every path.
int WinMain();
// The head of every frame: messages, screen clear, input, Esc, the display
// switch. 0 goes on; non-zero stops.
int BeginFrame();
int ReinitScreen();
// One turn of the loop after the frame head; non-zero leaves the loop.
int RunFrame();
