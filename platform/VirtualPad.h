// A joystick that exists only in software, for the tests of the SDL
// backend's pad reading: plugged in and out, buttons pressed, stick moved.
#pragma once

namespace virtualpad {

bool Plug(int buttons = 16);  // needs DxLib_Init on the SDL backend
void Unplug();
void SetButton(int button, bool down);  // button 0 is the pad's first
void SetAxis(int axis, int value);      // -32768 .. 32767; axis 0 across, 1 down
void SetHat(int bits);                  // SDL order: up 1, right 2, down 4, left 8

}  // namespace virtualpad
