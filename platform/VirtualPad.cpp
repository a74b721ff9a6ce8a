#include "platform/VirtualPad.h"

#include <SDL.h>

namespace virtualpad {
namespace {

int deviceIndex = -1;
SDL_Joystick* joystick = nullptr;

}  // namespace

bool Plug(int buttons) {
    if (joystick) return true;
    deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, buttons, 1);
    if (deviceIndex < 0) return false;
    joystick = SDL_JoystickOpen(deviceIndex);
    return joystick != nullptr;
}

void Unplug() {
    if (!joystick) return;
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(deviceIndex);
    joystick = nullptr;
    deviceIndex = -1;
}

void SetButton(int button, bool down) {
    if (joystick) SDL_JoystickSetVirtualButton(joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void SetAxis(int axis, int value) {
    if (joystick) SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value));
}

void SetHat(int bits) {
    if (joystick) SDL_JoystickSetVirtualHat(joystick, 0, static_cast<Uint8>(bits));
}

}  // namespace virtualpad
