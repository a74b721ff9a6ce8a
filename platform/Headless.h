// Test control of the headless backend: no window, a virtual clock, scripted
// keys, pad and message-box answers, and a record of what the game drew,
// played and printed. A test calls UseHeadlessBackend() before anything else.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace headless {

void UseHeadlessBackend();  // also resets every record, handle, script and the rand seed
void UseSdlBackend();       // what main() picks

// Virtual clock: GetNowCount() returns it; Sleep() advances it. A sound
// played once stops when the clock has passed its length.
void SetClock(int milliseconds);
void AdvanceClock(int milliseconds);

// Input seen by the next GetHitKeyStateAll / GetJoypadInputState calls.
void SetKey(int keyCode, bool down);
void ReleaseAllKeys();
void SetPad(int bits);

// Answers for the next message boxes, in order; IDOK / IDYES once they run out.
void QueueMessageBoxAnswer(int answer);
void SetWindowClosed(bool closed);  // ProcessMessage fails while set

// What the game asked of the window.
bool Windowed();       // the mode of the last ChangeWindowMode / DxLib_Init
int InitCount();       // DxLib_Init calls
std::string WindowTitle();  // UTF-8

struct DrawRecord {
    std::string call;  // "DrawRotaGraphF", "DrawBox", "DrawFormatStringToHandle", ...
    int handle = 0;    // image or font handle, 0 when none
    float x = 0, y = 0, x2 = 0, y2 = 0;
    double angle = 0, scale = 1;
    int blendMode = 0, blendParam = 255;
    int brightR = 255, brightG = 255, brightB = 255;
    int drawMode = 0;
    unsigned color = 0;
    int fill = 0;
    std::string text;  // the formatted text of a string draw (Shift-JIS bytes)
};
struct SoundRecord {
    std::string call;  // "PlaySoundMem", "StopSoundMem", "ChangeVolumeSoundMem", ...
    int handle = 0;
    int value = 0;  // play type or volume
};
struct BoxRecord {
    std::string text, caption;  // Shift-JIS bytes as given
    unsigned type = 0;
    int answer = 0;
};

// Since the last ClearRecords; past maxDrawRecords the older half is dropped.
constexpr std::size_t maxDrawRecords = 400000;
const std::vector<DrawRecord>& Draws();
const std::vector<SoundRecord>& Sounds();
const std::vector<BoxRecord>& Boxes();
const std::vector<std::string>& LogLines();  // one entry per printfDx call, its text as formatted
int FlipCount();
int FileReadCount();  // FileRead_getc and FileRead_read calls
void ClearRecords();

// Facts about handles, for tests of the loaders.
bool IsImageHandle(int handle);
bool IsSoundHandle(int handle);
bool IsSoundPlaying(int handle);
int SoundVolume(int handle);
std::string FileNameOfSound(int handle);  // what LoadSoundMem was given, "" for memory images

}  // namespace headless
