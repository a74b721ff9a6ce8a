// DirectInput key codes, which index the game's key state, from the physical
// keys SDL reports.
#pragma once

namespace platform {

int DirectInputKeyCode(int sdlScancode);  // 0 for a key without a code

}  // namespace platform
