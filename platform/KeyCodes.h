// DirectInput key codes, which index the game's key state, from the physical
// keys SDL reports.
#pragma once

namespace platform {

int DirectInputKeyCode(int sdlScancode);  // 0 for a key without a code
int SdlScancode(int directInputCode);     // the first key with the code, 0 for none

}  // namespace platform
