#pragma once

// The game's entry: start-up, the frame loop and the end. Returns the
// process's exit status.
int WinMain();
