// Window, clock, message boxes, input and the C run-time's random numbers.
#include <cstdlib>
#include <cstring>

#include "platform/Backend.h"
#include "platform/Cp932.h"
#include "platform/DxLib.h"

namespace platform {
namespace {

bool windowed = false;  // full screen until asked otherwise
std::string titleUtf8;
unsigned randomSeed = 1;

}  // namespace

void ResetSystem() {
    windowed = false;
    titleUtf8.clear();
    randomSeed = 1;
}

}  // namespace platform

using namespace platform;

// The generator of the C run-time the game was made with: its patterns
// depend on this exact sequence.
int rand() noexcept {
    randomSeed = randomSeed * 214013u + 2531011u;
    return static_cast<int>((randomSeed >> 16) & 0x7FFF);
}

void srand(unsigned seed) noexcept { randomSeed = seed; }

int SetMainWindowText(const char* windowText) {
    titleUtf8 = Cp932ToUtf8(windowText ? windowText : "");
    ActiveBackend().SetTitle(titleUtf8);
    return 0;
}

int ChangeWindowMode(int windowedFlag) {
    windowed = windowedFlag != FALSE;
    ActiveBackend().SetWindowed(windowed);
    return 0;
}

int SetDXArchiveExtension(const char*) { return 0; }
int SetOutApplicationLogValidFlag(int) { return 0; }

int DxLib_Init() { return ActiveBackend().Init(windowed, titleUtf8); }

int DxLib_End() {
    ActiveBackend().End();
    return 0;
}

int ProcessMessage() { return ActiveBackend().PumpMessages() ? 0 : -1; }
int GetNowCount() { return ActiveBackend().NowMs(); }
void Sleep(unsigned milliseconds) { ActiveBackend().Sleep(milliseconds); }

int MessageBoxA(void*, const char* text, const char* caption, unsigned type) {
    return ActiveBackend().ShowMessageBox(text ? text : "", caption ? caption : "", type);
}

int ScreenFlip() {
    ActiveBackend().Flip(ScreenLog());
    return 0;
}

int GetHitKeyStateAll(char* keyStateBuf) {
    if (!keyStateBuf) return -1;
    ActiveBackend().ReadKeys(keyStateBuf);
    return 0;
}

int GetJoypadInputState(int inputType) {
    return inputType == DX_INPUT_PAD1 ? ActiveBackend().ReadPad() : 0;
}
