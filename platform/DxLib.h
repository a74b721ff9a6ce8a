// The calls the game makes for its window, drawing, sound, input, files and
// system services. They keep the names and argument orders the game was
// written against; behind them stands a backend (SDL2 for the game, headless
// for tests) that the game never sees.
//
// Handles: every image, font and sound handle is positive and never reused;
// -1, 0 and deleted handles make every call a silent no-op that returns -1.
// Text arguments are Shift-JIS (CP932) bytes.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

constexpr int TRUE = 1;
constexpr int FALSE = 0;

constexpr int DX_SCREEN_BACK = -2;
constexpr int DX_SCREEN_FRONT = -3;

constexpr int DX_INPUT_PAD1 = 1;

constexpr int DX_PLAYTYPE_NORMAL = 0;  // play and wait for the end
constexpr int DX_PLAYTYPE_BACK = 1;    // play in the background once
constexpr int DX_PLAYTYPE_LOOP = 3;    // play in the background, looped

constexpr int DX_FONTTYPE_NORMAL = 0;
constexpr int DX_FONTTYPE_EDGE = 1;
constexpr int DX_FONTTYPE_ANTIALIASING = 2;
constexpr int DX_FONTTYPE_ANTIALIASING_EDGE = 3;

constexpr int DX_BLENDMODE_NOBLEND = 0;
constexpr int DX_BLENDMODE_ALPHA = 1;
constexpr int DX_BLENDMODE_ADD = 2;

constexpr int DX_DRAWMODE_NEAREST = 0;
constexpr int DX_DRAWMODE_BILINEAR = 1;

// Message boxes: the Win32 button sets, icons and answers.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// One vertex of DrawPolygon: screen position, texture coordinate (0..1),
// colour and alpha (0..255).
struct VERTEX {
    float x, y;
    float u, v;
    unsigned char b, g, r, a;
};

// Window and system
int SetMainWindowText(const char* windowText);
int ChangeWindowMode(int windowed);  // TRUE: a window, FALSE: full screen
int SetDXArchiveExtension(const char* extension);
int SetOutApplicationLogValidFlag(int flag);
int DxLib_Init();  // a second call after a display switch keeps every resource
int DxLib_End();
int ProcessMessage();  // -1 once the window was closed
int GetNowCount();     // monotonic milliseconds
int printfDx(const char* format, ...);
int clsDx();
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);
void Sleep(unsigned milliseconds);

// Drawing. The back buffer is 640 x 480.
int SetDrawScreen(int screen);
int ClearDrawScreen();
int ScreenFlip();  // never waits for vertical sync
int CreateGraphFromMem(const void* image, int imageSize);
// Cells are cut row by row; each handle shares the sheet's one texture.
int CreateDivGraphFromMem(const void* image, int imageSize, int allNum, int xNum, int yNum,
                          int xSize, int ySize, int* handles);
int MakeGraph(int sizeX, int sizeY, int notUse3DFlag = FALSE);
// Copies the rectangle (x1, y1)-(x2, y2) of the draw screen into grHandle.
int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int grHandle, int useClientFlag = TRUE);
int DeleteGraph(int grHandle);
int GetGraphSize(int grHandle, int* sizeX, int* sizeY);
int DrawGraph(int x, int y, int grHandle, int transFlag);
int DrawRotaGraphF(float x, float y, double extRate, double angle, int grHandle, int transFlag,
                   int turnFlag = FALSE);
// Maps the image onto the quadrilateral of its top-left, top-right,
// bottom-right and bottom-left corners.
int DrawModiGraphF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                   int grHandle, int transFlag);
int DrawPolygon(const VERTEX* vertices, int polygonNum, int grHandle, int transFlag,
                int uvScaling = FALSE);
int DrawBox(int x1, int y1, int x2, int y2, unsigned color, int fillFlag);
int DrawOval(int x, int y, int rx, int ry, unsigned color, int fillFlag);
int DrawCircle(int x, int y, int r, unsigned color, int fillFlag = TRUE);
int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, unsigned color, int fillFlag);
int SetDrawBlendMode(int blendMode, int blendParam);
int SetDrawBright(int red, int green, int blue);
int SetDrawMode(int drawMode);
unsigned GetColor(int red, int green, int blue);

// Fonts. A face that is not installed falls back to the Japanese gothic face.
int CreateFontToHandle(const char* fontName, int size, int thick, int fontType = -1,
                       int charSet = -1, int edgeSize = -1, int italic = FALSE);
int DeleteFontToHandle(int fontHandle);
int DrawFormatStringToHandle(int x, int y, unsigned color, int fontHandle, const char* format, ...);
int GetDrawFormatStringWidthToHandle(int fontHandle, const char* format, ...);

// Sound
int LoadSoundMem(const char* fileName, int bufferNum = 3, int unionHandle = -1);
int LoadSoundMemByMemImage(const void* fileImage, int fileImageSize);  // the image is copied
int PlaySoundMem(int soundHandle, int playType, int topPositionFlag = TRUE);
int StopSoundMem(int soundHandle);
int CheckSoundMem(int soundHandle);  // 1 while playing, 0 when not, -1 for a bad handle
int ChangeVolumeSoundMem(int volume, int soundHandle);  // 0..255
int DeleteSoundMem(int soundHandle);

// Input. Keys are indexed by the DirectInput key codes below.
int GetHitKeyStateAll(char* keyStateBuf);  // 256 bytes, 1 down, 0 up
int GetJoypadInputState(int inputType);    // bits 0-3 down, left, right, up; bit 4+k button k+1

constexpr int KEY_INPUT_ESCAPE = 0x01;
constexpr int KEY_INPUT_RETURN = 0x1C;
constexpr int KEY_INPUT_S = 0x1F;
constexpr int KEY_INPUT_LSHIFT = 0x2A;
constexpr int KEY_INPUT_Z = 0x2C;
constexpr int KEY_INPUT_X = 0x2D;
constexpr int KEY_INPUT_SPACE = 0x39;
constexpr int KEY_INPUT_RALT = 0xB8;
constexpr int KEY_INPUT_UP = 0xC8;
constexpr int KEY_INPUT_LEFT = 0xCB;
constexpr int KEY_INPUT_RIGHT = 0xCD;
constexpr int KEY_INPUT_DOWN = 0xD0;

// Loose files, read byte by byte or in blocks. A backslash is a folder separator, and when
// the exact name is missing a case-insensitive match is taken.
int FileRead_open(const char* filePath, int async = FALSE);  // 0 on failure
int FileRead_getc(int fileHandle);                           // -1 at the end
int FileRead_read(void* buffer, int readSize, int fileHandle); // bytes read, -1 on a dead handle
int FileRead_close(int fileHandle);

// The game's relative path as the host sees it (separators and case mended).
// Used for the stdio files and the script loader.
std::string ResolveGamePath(const char* gamePath);

// rand and srand are defined by the platform with the C run-time's 15-bit
// generator (0 to 32767), so patterns repeat as the game expects.
