// The SDL backend drawing into its back buffer, read back pixel by pixel.
// SDL's dummy video driver with the software renderer needs no display, and
// is kept away from one that the test run may have.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "AllocationCount.h"
#include "MediaFixtures.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "platform/RenderControl.h"
#include "platform/VirtualPad.h"

namespace {

struct Rgb {
    int r, g, b;
};

class SdlScene : public ::testing::Test {
protected:
    void SetUp() override {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        headless::UseSdlBackend();
        ChangeWindowMode(TRUE);
        ASSERT_EQ(DxLib_Init(), 0);
        ASSERT_EQ(SetDrawScreen(DX_SCREEN_BACK), 0);
        ClearDrawScreen();
    }
    void TearDown() override {
        DxLib_End();
        headless::UseHeadlessBackend();
    }
    static int Load(const Bytes& png) { return CreateGraphFromMem(png.data(), int(png.size())); }
    Rgb At(int x, int y) {
        if (pixels.empty()) pixels = render::ReadBackBuffer();
        std::uint32_t p = pixels.at(std::size_t(y) * 640 + x);
        return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
    }
    void Refresh() { pixels.clear(); }
    std::vector<std::uint32_t> pixels;
};

#define EXPECT_RGB(pixel, R, G, B, tolerance)                                                   \
    do {                                                                                       \
        Rgb p_ = (pixel);                                                                      \
        EXPECT_NEAR(p_.r, R, tolerance);                                                       \
        EXPECT_NEAR(p_.g, G, tolerance);                                                       \
        EXPECT_NEAR(p_.b, B, tolerance);                                                       \
    } while (0)

TEST_F(SdlScene, KnownSceneReadsBack) {
    // A 20 x 10 sprite scaled by 2 and turned a quarter: 20 across, 40 down.
    int red = Load(MakeSolidPng(20, 10, 0xFF0000FF));
    DrawRotaGraphF(100, 100, 2.0, M_PI / 2, red, TRUE);

    // Additive over a blue box, at full and at half parameter.
    int green = Load(MakeSolidPng(40, 40, 0x008000FF));
    DrawBox(200, 50, 320, 110, GetColor(0, 0, 128), TRUE);
    SetDrawBlendMode(DX_BLENDMODE_ADD, 255);
    DrawGraph(210, 60, green, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_ADD, 128);
    DrawGraph(270, 60, green, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);

    // Brightness tints a white sprite; alpha 128 halves a white box.
    int white = Load(MakeSolidPng(30, 30, 0xFFFFFFFF));
    SetDrawBright(128, 255, 0);
    DrawGraph(350, 50, white, TRUE);
    SetDrawBright(255, 255, 255);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    DrawBox(400, 50, 430, 80, GetColor(255, 255, 255), TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);

    // A textured quad given mirrored: its top-left corner is on the right.
    int halves = Load(MakePng(8, 8, [](int x, int) { return x < 4 ? 0xFF0000FFu : 0x0000FFFFu; }));
    DrawModiGraphF(560, 300, 400, 300, 400, 380, 560, 380, halves, TRUE);

    // An edged Japanese string on grey: "テスト".
    DrawBox(10, 290, 200, 340, GetColor(128, 128, 128), TRUE);
    int font = CreateFontToHandle("HGP\xBA\xDE\xBC\xAF\xB8" "E", 25, 2, DX_FONTTYPE_ANTIALIASING_EDGE);
    ASSERT_GT(font, 0);
    DrawFormatStringToHandle(20, 300, GetColor(255, 255, 255), font, "\x83\x65\x83\x58\x83\x67");

    EXPECT_RGB(At(100, 83), 255, 0, 0, 0);
    EXPECT_RGB(At(100, 117), 255, 0, 0, 0);
    EXPECT_RGB(At(92, 100), 255, 0, 0, 0);
    EXPECT_RGB(At(87, 100), 0, 0, 0, 0);
    EXPECT_RGB(At(113, 100), 0, 0, 0, 0);
    EXPECT_RGB(At(100, 77), 0, 0, 0, 0);

    EXPECT_RGB(At(230, 80), 0, 128, 128, 1);
    EXPECT_RGB(At(290, 80), 0, 64, 128, 2);
    EXPECT_RGB(At(205, 55), 0, 0, 128, 0);

    EXPECT_RGB(At(365, 65), 128, 255, 0, 1);
    EXPECT_RGB(At(415, 65), 128, 128, 128, 2);

    EXPECT_RGB(At(420, 340), 0, 0, 255, 0);
    EXPECT_RGB(At(540, 340), 255, 0, 0, 0);

    int fill = 0, edge = 0, grey = 0;
    for (int y = 290; y < 340; ++y)
        for (int x = 10; x < 200; ++x) {
            Rgb p = At(x, y);
            if (p.r > 245 && p.g > 245 && p.b > 245) ++fill;
            else if (p.r < 10 && p.g < 10 && p.b < 10) ++edge;
            else if (p.r == 128 && p.g == 128 && p.b == 128) ++grey;
        }
    EXPECT_GT(fill, 60);
    EXPECT_GT(edge, 60);
    EXPECT_GT(grey, 3000);
    EXPECT_GT(GetDrawFormatStringWidthToHandle(font, "\x83\x65\x83\x58\x83\x67"), 50);
}

TEST_F(SdlScene, CapturesSurviveADisplaySwitch) {
    int red = Load(MakeSolidPng(16, 16, 0xFF0000FF));
    DrawGraph(10, 10, red, TRUE);
    int capture = MakeGraph(640, 480);
    ASSERT_EQ(GetDrawScreenGraph(0, 0, 640, 480, capture), 0);
    int font = CreateFontToHandle("No Such Face", 20, 2, DX_FONTTYPE_ANTIALIASING_EDGE);
    ASSERT_GT(font, 0);

    ChangeWindowMode(FALSE);
    ASSERT_EQ(DxLib_Init(), 0);
    ChangeWindowMode(TRUE);
    ASSERT_EQ(DxLib_Init(), 0);

    ClearDrawScreen();
    DrawGraph(0, 0, capture, FALSE);
    DrawGraph(100, 100, red, TRUE);
    EXPECT_RGB(At(15, 15), 255, 0, 0, 0);
    EXPECT_RGB(At(30, 30), 0, 0, 0, 0);
    EXPECT_RGB(At(108, 108), 255, 0, 0, 0);
    EXPECT_GT(GetDrawFormatStringWidthToHandle(font, "abc"), 10);
    EXPECT_EQ(ScreenFlip(), 0);
    EXPECT_EQ(ProcessMessage(), 0);
}

TEST_F(SdlScene, ClosedWindowMakesProcessMessageFailForGood) {
    EXPECT_EQ(ProcessMessage(), 0);
    render::RequestWindowClose();
    EXPECT_EQ(ProcessMessage(), -1);
    EXPECT_EQ(ProcessMessage(), -1);
}

TEST_F(SdlScene, SameStateDrawsShareOneRendererCall) {
    int sprite = Load(MakeSolidPng(8, 8, 0xFFFFFFFF));
    render::TakeStats();
    for (int i = 0; i < 500; ++i) DrawRotaGraphF(float(i), 100, 1.0, i * 0.1, sprite, TRUE);
    render::ReadBackBuffer();
    EXPECT_EQ(render::TakeStats().rendererCalls, 1);

    // Each change of blend or sampling starts a new batch.
    for (int i = 0; i < 10; ++i) {
        SetDrawBlendMode(i % 2 ? DX_BLENDMODE_ADD : DX_BLENDMODE_ALPHA, 200);
        DrawGraph(i * 10, 0, sprite, TRUE);
    }
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawGraph(0, 0, sprite, TRUE);
    render::ReadBackBuffer();
    EXPECT_EQ(render::TakeStats().rendererCalls, 11);

    render::SetBatching(false);
    for (int i = 0; i < 20; ++i) DrawGraph(i, 0, sprite, TRUE);
    render::SetBatching(true);
    EXPECT_EQ(render::TakeStats().rendererCalls, 20);
}

TEST_F(SdlScene, SoundsPlayOnTheMixer) {
    Bytes wav = MakeWav(2000);
    int s = LoadSoundMemByMemImage(wav.data(), int(wav.size()));
    ASSERT_GT(s, 0);
    ChangeVolumeSoundMem(5, s);
    EXPECT_EQ(CheckSoundMem(s), 0);
    PlaySoundMem(s, DX_PLAYTYPE_BACK);
    EXPECT_EQ(CheckSoundMem(s), 1);
    PlaySoundMem(s, DX_PLAYTYPE_LOOP);  // restarts from the top
    EXPECT_EQ(CheckSoundMem(s), 1);
    StopSoundMem(s);
    EXPECT_EQ(CheckSoundMem(s), 0);
    EXPECT_EQ(DeleteSoundMem(s), 0);
    EXPECT_EQ(CheckSoundMem(s), -1);

    // The mixer plays its own copy of a memory image that is gone.
    int copied = -1;
    {
        Bytes image = MakeWav(300);
        copied = LoadSoundMemByMemImage(image.data(), int(image.size()));
        std::fill(image.begin(), image.end(), 0xAA);
    }
    ASSERT_GT(copied, 0);
    PlaySoundMem(copied, DX_PLAYTYPE_BACK);
    Sleep(100);
    EXPECT_EQ(CheckSoundMem(copied), 1);
    StopSoundMem(copied);

    // A RIFF header the mixer cannot decode (format 0x55) is refused.
    Bytes odd = MakeWav(100);
    odd[20] = 0x55;
    EXPECT_EQ(LoadSoundMemByMemImage(odd.data(), int(odd.size())), -1);
}

// Members that are well formed but hostile: each must be refused or played
// without lasting cost, never decoded into gigabytes.
TEST_F(SdlScene, HostileSoundMembersCostNothingLasting) {
    // An empty data chunk loads, but the mixer will not play it.
    Bytes empty = MakeWav(0);
    int silent = LoadSoundMemByMemImage(empty.data(), int(empty.size()));
    const int channels = render::MixerChannels();
    for (int i = 0; i < 40; ++i) PlaySoundMem(silent, DX_PLAYTYPE_BACK);
    EXPECT_EQ(render::MixerChannels(), channels);

    // Every channel busy: more are made, up to a ceiling.
    std::vector<int> playing;
    Bytes tone = MakeWav(1000);
    for (int i = 0; i < 300; ++i) {
        playing.push_back(LoadSoundMemByMemImage(tone.data(), int(tone.size())));
        PlaySoundMem(playing.back(), DX_PLAYTYPE_BACK);
    }
    EXPECT_GT(render::MixerChannels(), channels);
    EXPECT_LE(render::MixerChannels(), 256);
    for (int s : playing) DeleteSoundMem(s);

    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    } cases[] = {
        {"a data chunk longer than the member", 40, 0xFFFFFF00u},
        {"a rate of 1 Hz", 24, 1},
        {"a rate of 999 Hz", 24, 999},
        {"a rate of 384001 Hz", 24, 384001},
    };
    for (const Case& c : cases) {
        Bytes wav = MakeWav(100);
        for (int b = 0; b < 4; ++b) wav[c.at + b] = std::uint8_t(c.value >> (8 * b));
        EXPECT_EQ(LoadSoundMemByMemImage(wav.data(), int(wav.size())), -1) << c.what;
    }
    Bytes low = MakeWav(100);
    low[24] = 0xE8, low[25] = 0x03, low[26] = 0, low[27] = 0;  // 1000 Hz still plays
    EXPECT_GT(LoadSoundMemByMemImage(low.data(), int(low.size())), 0);
}

TEST_F(SdlScene, ImagesPastTheSideLimitAreRefused) {
    for (auto [w, h] : {std::pair{8193, 1}, {1, 8193}}) {
        Bytes png = MakeSolidPng(w, h, 0xFFFFFFFF);
        EXPECT_EQ(Load(png), -1) << w << " x " << h;
        int cells[2];
        EXPECT_EQ(CreateDivGraphFromMem(png.data(), int(png.size()), 2, 1, 2, 1, 1, cells), -1);
        EXPECT_EQ(cells[0], -1);
    }
    EXPECT_GT(Load(MakeSolidPng(8192, 1, 0xFFFFFFFF)), 0);
}

// Memory running out after the decode, while the first atlas page is made,
// makes the image a bad member, and the next image loads as usual.
TEST_F(SdlScene, MemoryRunningOutForATextureMakesABadMember) {
    const Bytes red = MakeSolidPng(16, 16, 0xFF0000FF);
    const Bytes sheet = MakeSolidPng(32, 16, 0xFF0000FF);
    int cells[2] = {};
    {
        allocations::FailingFrom pageSized(4 << 20);  // a page is 16 MB, the pictures 1 or 2 KB
        EXPECT_EQ(Load(red), -1);
        EXPECT_EQ(CreateDivGraphFromMem(sheet.data(), int(sheet.size()), 2, 2, 1, 16, 16, cells), -1);
    }
    EXPECT_EQ(cells[0], -1);
    EXPECT_EQ(cells[1], -1);
    const int image = Load(red);
    ASSERT_GT(image, 0);
    DrawGraph(100, 100, image, TRUE);
    EXPECT_RGB(At(108, 108), 255, 0, 0, 0);
}

TEST_F(SdlScene, UnshownMessageBoxAnswersLikeAFailedWin32Box) {
    // The dummy video driver has no message boxes.
    EXPECT_EQ(MessageBoxA(nullptr, "x", "y", MB_YESNOCANCEL | MB_ICONQUESTION), 0);
}

TEST_F(SdlScene, ScreenLogAndPolygonsDraw) {
    printfDx("read error\n");
    int white = Load(MakeSolidPng(16, 16, 0xFFFFFFFF));
    VERTEX tri[3] = {{299.5f, 199.5f, 0, 0, 255, 255, 255, 255},
                     {339.5f, 199.5f, 1, 0, 255, 255, 255, 255},
                     {299.5f, 239.5f, 0, 1, 255, 255, 255, 255}};
    DrawPolygon(tri, 1, white, TRUE);
    EXPECT_RGB(At(305, 205), 255, 255, 255, 0);
    EXPECT_RGB(At(335, 235), 0, 0, 0, 0);
    EXPECT_EQ(ScreenFlip(), 0);
}

TEST_F(SdlScene, TurnFlagMirrorsBeforeTheTurn) {
    int halves = Load(MakePng(8, 8, [](int x, int) { return x < 4 ? 0xFF0000FFu : 0x0000FFFFu; }));
    DrawRotaGraphF(100, 100, 2.0, 0, halves, TRUE, FALSE);
    DrawRotaGraphF(200, 100, 2.0, 0, halves, TRUE, TRUE);
    DrawRotaGraphF(300, 100, 2.0, M_PI / 2, halves, TRUE, FALSE);
    DrawRotaGraphF(400, 100, 2.0, M_PI / 2, halves, TRUE, TRUE);
    EXPECT_RGB(At(94, 100), 255, 0, 0, 0);
    EXPECT_RGB(At(106, 100), 0, 0, 255, 0);
    EXPECT_RGB(At(194, 100), 0, 0, 255, 0);
    EXPECT_RGB(At(206, 100), 255, 0, 0, 0);
    // A quarter turn clockwise takes the image's left side to the top.
    EXPECT_RGB(At(300, 94), 255, 0, 0, 0);
    EXPECT_RGB(At(300, 106), 0, 0, 255, 0);
    EXPECT_RGB(At(400, 94), 0, 0, 255, 0);
    EXPECT_RGB(At(400, 106), 255, 0, 0, 0);
}

TEST_F(SdlScene, ShapesFillOrOutline) {
    const unsigned white = GetColor(255, 255, 255);
    DrawBox(10, 10, 20, 20, white, TRUE);  // right and bottom edges are not drawn
    DrawBox(30, 10, 40, 20, white, FALSE);
    DrawCircle(100, 100, 10, white, TRUE);
    DrawCircle(200, 100, 10, white, FALSE);
    DrawOval(300, 100, 20, 5, white, TRUE);
    DrawTriangle(400, 50, 440, 50, 400, 90, white, TRUE);
    DrawTriangle(500, 50, 540, 50, 500, 90, white, FALSE);
    DrawOval(320, 300, 100, 70, white, TRUE);  // past the cached discs: a rectangle a row
    struct Case {
        int x, y;
        bool lit;
    };
    const Case cases[] = {
        {10, 10, true}, {19, 19, true}, {20, 15, false}, {15, 20, false}, {9, 15, false},
        {30, 10, true}, {39, 19, true}, {30, 15, true}, {35, 15, false}, {40, 15, false},
        {100, 100, true}, {108, 100, true}, {100, 92, true}, {112, 100, false}, {108, 108, false},
        {200, 100, false}, {210, 100, true}, {190, 100, true}, {200, 90, true}, {200, 110, true},
        {318, 100, true}, {300, 103, true}, {322, 100, false}, {300, 107, false},
        {405, 55, true}, {418, 68, true}, {425, 75, false},
        {505, 55, false}, {520, 50, true}, {500, 70, true}, {520, 70, true}, {530, 80, false},
        {419, 300, true}, {420, 300, false}, {221, 300, true}, {220, 300, false},
        {320, 231, true}, {320, 230, false}, {320, 369, true}, {320, 370, false}, {385, 345, true}, {392, 352, false},
    };
    for (const Case& c : cases) EXPECT_EQ(At(c.x, c.y).r > 128, c.lit) << c.x << "," << c.y;
}

// A disc's quad has clear corners: they leave what is under them, in every
// blend mode, and its colour is tinted and blended like any shape's.
TEST_F(SdlScene, FilledOvalsCoverOnlyTheirOval) {
    DrawBox(0, 0, 640, 480, GetColor(255, 255, 255), TRUE);
    DrawCircle(100, 100, 20, GetColor(0, 0, 0), TRUE);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    DrawOval(200, 100, 30, 18, GetColor(0, 0, 0), TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawBright(255, 0, 0);
    DrawCircle(300, 100, 10, GetColor(255, 255, 255), TRUE);
    SetDrawBright(255, 255, 255);
    EXPECT_RGB(At(100, 100), 0, 0, 0, 0);
    EXPECT_RGB(At(81, 81), 255, 255, 255, 0);
    EXPECT_RGB(At(200, 100), 127, 127, 127, 2);
    EXPECT_RGB(At(171, 83), 255, 255, 255, 0);
    EXPECT_RGB(At(300, 100), 255, 0, 0, 0);
    EXPECT_RGB(At(291, 91), 255, 255, 255, 0);
}

// Cells of different sheets and whole images share one page: drawn in any
// order they take one renderer call, and each shows its own pixels only.
TEST_F(SdlScene, SheetsShareAtlasPagesAndKeepTheirPixels) {
    const std::uint32_t rgb[] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF};
    Bytes three = MakePng(30, 10, [&](int x, int) { return rgb[x / 10]; });
    int a[3];
    ASSERT_EQ(CreateDivGraphFromMem(three.data(), int(three.size()), 3, 3, 1, 10, 10, a), 0);
    int white = Load(MakeSolidPng(12, 12, 0xFFFFFFFF));
    Bytes two = MakePng(16, 8, [](int x, int) { return x < 8 ? 0xFFFF00FFu : 0xFF00FFFFu; });
    int c[2];
    ASSERT_EQ(CreateDivGraphFromMem(two.data(), int(two.size()), 2, 2, 1, 8, 8, c), 0);
    render::ReadBackBuffer();
    render::TakeStats();
    DrawGraph(10, 10, a[0], TRUE);
    DrawGraph(30, 10, white, TRUE);
    DrawGraph(50, 10, c[1], TRUE);
    DrawGraph(70, 10, a[2], TRUE);
    DrawGraph(90, 10, c[0], TRUE);
    DrawGraph(110, 10, a[1], TRUE);
    EXPECT_RGB(At(15, 15), 255, 0, 0, 0);
    EXPECT_RGB(At(35, 15), 255, 255, 255, 0);
    EXPECT_RGB(At(54, 14), 255, 0, 255, 0);
    EXPECT_RGB(At(75, 15), 0, 0, 255, 0);
    EXPECT_RGB(At(94, 14), 255, 255, 0, 0);
    EXPECT_RGB(At(115, 15), 0, 255, 0, 0);
    EXPECT_EQ(render::TakeStats().rendererCalls, 1);
    int w = 0, h = 0;
    EXPECT_EQ(GetGraphSize(c[1], &w, &h), 0);
    EXPECT_EQ(w * 100 + h, 808);

    // Scaled up, sampled either way, a cell shows none of its neighbours.
    for (int mode : {DX_DRAWMODE_NEAREST, DX_DRAWMODE_BILINEAR}) {
        ClearDrawScreen();
        Refresh();
        SetDrawMode(mode);
        DrawRotaGraphF(200.3f, 200.7f, 5.0, 0.0, a[1], TRUE);
        DrawRotaGraphF(300.5f, 200.5f, 3.7, 0.4, c[0], TRUE);
        SetDrawMode(DX_DRAWMODE_NEAREST);
        for (int y = 170; y < 232; ++y)
            for (int x = 170; x < 330; ++x) {
                Rgb p = At(x, y);
                if (x < 250) EXPECT_TRUE(p.r == 0 && p.b == 0) << mode << ": " << x << "," << y;
                else EXPECT_EQ(p.b, 0) << mode << ": " << x << "," << y;
            }
    }

    // A sheet deleted gives its place to the next, which shows its own pixels.
    for (int cell : a) EXPECT_EQ(DeleteGraph(cell), 0);
    EXPECT_EQ(DeleteGraph(a[0]), -1);
    const std::uint32_t grey[] = {0x404040FF, 0x808080FF, 0xC0C0C0FF};
    Bytes next = MakePng(30, 10, [&](int x, int) { return grey[x / 10]; });
    int d[3];
    ASSERT_EQ(CreateDivGraphFromMem(next.data(), int(next.size()), 3, 3, 1, 10, 10, d), 0);
    ClearDrawScreen();
    Refresh();
    DrawGraph(10, 10, d[0], TRUE);
    DrawGraph(30, 10, d[2], TRUE);
    DrawGraph(50, 10, white, TRUE);
    DrawGraph(70, 10, c[1], TRUE);
    EXPECT_RGB(At(15, 15), 64, 64, 64, 0);
    EXPECT_RGB(At(35, 15), 192, 192, 192, 0);
    EXPECT_RGB(At(55, 15), 255, 255, 255, 0);
    EXPECT_RGB(At(74, 14), 255, 0, 255, 0);

    // Without the atlas each picture is a texture of its own.
    render::SetAtlas(false);
    int e[3];
    ASSERT_EQ(CreateDivGraphFromMem(next.data(), int(next.size()), 3, 3, 1, 10, 10, e), 0);
    render::SetAtlas(true);
    render::ReadBackBuffer();
    render::TakeStats();
    for (int i = 0; i < 4; ++i) DrawGraph(10 * i, 100, i % 2 ? d[1] : e[1], TRUE);
    render::ReadBackBuffer();
    EXPECT_EQ(render::TakeStats().rendererCalls, 4);
}

// A full page opens the next; an image larger than a page has a texture of
// its own; each keeps its pixels.
TEST_F(SdlScene, FullPagesOpenNewOnesAndLargeImagesStandAlone) {
    const std::uint32_t colours[] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFF00FF, 0x00FFFFFF};
    int big[5];
    for (int i = 0; i < 5; ++i) big[i] = Load(MakeSolidPng(1000, 1000, colours[i]));  // four to a page
    int wide = Load(MakeSolidPng(2100, 4, 0xFF00FFFF));
    render::ReadBackBuffer();
    render::TakeStats();
    for (int i = 0; i < 5; ++i) DrawRotaGraphF(60.0f + 100 * i, 100, 0.05, 0, big[i], TRUE);
    DrawGraph(-1000, 200, wide, TRUE);
    const Rgb expected[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}};
    for (int i = 0; i < 5; ++i) EXPECT_RGB(At(60 + 100 * i, 100), expected[i].r, expected[i].g, expected[i].b, 0);
    EXPECT_RGB(At(500, 201), 255, 0, 255, 0);
    EXPECT_RGB(At(500, 204), 0, 0, 0, 0);
    EXPECT_EQ(render::TakeStats().rendererCalls, 3);  // two pages and the wide image
}

// Once a frame has been drawn, drawing it again allocates nothing: images,
// shapes, polygons, text and the flip reuse what the first frame made.
TEST_F(SdlScene, AFrameDrawnAgainAllocatesNothing) {
    int sprite = Load(MakeSolidPng(16, 16, 0xFF8000FF));
    int font = CreateFontToHandle("x", 16, 2, DX_FONTTYPE_ANTIALIASING_EDGE);
    ASSERT_GT(font, 0);
    VERTEX tri[3] = {{300, 300, 0, 0, 255, 255, 255, 255},
                     {340, 300, 1, 0, 255, 255, 255, 255},
                     {300, 340, 0, 1, 255, 255, 255, 255}};
    auto frame = [&] {
        ClearDrawScreen();
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        for (int i = 0; i < 300; ++i) DrawRotaGraphF(float(i * 2), 50, 1.5, i * 0.1, sprite, TRUE);
        DrawGraph(10, 10, sprite, TRUE);
        DrawModiGraphF(0, 0, 30, 0, 30, 30, 0, 30, sprite, TRUE);
        DrawPolygon(tri, 1, sprite, TRUE);
        SetDrawMode(DX_DRAWMODE_NEAREST);
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 50);
        for (int i = 0; i < 300; ++i) DrawOval(i * 2, 200, 4 + i % 20, 3 + i % 12, GetColor(0, 0, 0), TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        DrawOval(320, 240, 150, 100, GetColor(0, 0, 255), TRUE);
        DrawCircle(100, 300, 30, GetColor(255, 255, 255), FALSE);
        DrawBox(10, 400, 200, 450, GetColor(255, 0, 0), FALSE);
        DrawBox(210, 400, 300, 450, GetColor(255, 0, 0), TRUE);
        DrawTriangle(400, 400, 450, 400, 400, 450, GetColor(0, 255, 0), FALSE);
        DrawTriangle(500, 400, 550, 400, 500, 450, GetColor(0, 255, 0), TRUE);
        DrawFormatStringToHandle(10, 460, GetColor(255, 255, 255), font, "score %09d and a long line", 1234);
        DrawFormatStringToHandle(10, 440, GetColor(255, 255, 255), font, "\x83\x65\x83\x58\x83\x67");
        ScreenFlip();
    };
    const long start = allocations::Count();
    frame();
    const long before = allocations::Count();
    EXPECT_GT(before, start);  // the first frame made the text textures and the discs
    frame();
    EXPECT_EQ(allocations::Count() - before, 0);
}

TEST_F(SdlScene, ClockNeverGoesBack) {
    int last = GetNowCount();
    for (int i = 0; i < 1000; ++i) {
        int now = GetNowCount();
        EXPECT_GE(now, last);
        last = now;
    }
    Sleep(20);
    EXPECT_GE(GetNowCount() - last, 20);
}

// The gauge ring's triangles reach twice as far as the image they show, so
// their texture coordinates run from -0.5 to 1.5.
TEST_F(SdlScene, PolygonTextureOutsideTheImageShowsNothing) {
    int ring = Load(MakePng(16, 16, [](int x, int y) {
        return x == 0 || y == 0 || x == 15 || y == 15 ? 0u : 0xFF0000FFu;
    }));
    const float cx = 200, cy = 200, w = 16, h = 16;
    VERTEX quarter[3] = {{cx + w * 0 - 0.5f, cy + h * 1 - 0.5f, 0.5f, 1.5f, 255, 255, 255, 255},
                         {cx + w * 1 - 0.5f, cy + h * 0 - 0.5f, 1.5f, 0.5f, 255, 255, 255, 255},
                         {cx - 0.5f, cy - 0.5f, 0.5f, 0.5f, 255, 255, 255, 255}};
    // In one batch with a plain draw of the same image, which must not be lost.
    DrawGraph(20, 20, ring, TRUE);
    DrawPolygon(quarter, 1, ring, TRUE);
    EXPECT_RGB(At(28, 28), 255, 0, 0, 0);
    EXPECT_RGB(At(cx + 3, cy + 3), 255, 0, 0, 0);
    EXPECT_RGB(At(cx + 6, cy + 1), 255, 0, 0, 0);
    EXPECT_RGB(At(cx + 10, cy + 2), 0, 0, 0, 0);
    EXPECT_RGB(At(cx - 4, cy + 4), 0, 0, 0, 0);
}

TEST_F(SdlScene, BrokenCoordinatesDrawNothingAndSpoilNoBatch) {
    int red = Load(MakeSolidPng(8, 8, 0xFF0000FF));
    const float nan = std::nanf(""), inf = INFINITY;
    DrawGraph(10, 10, red, TRUE);
    DrawRotaGraphF(nan, 100, 1, 0, red, TRUE);
    DrawRotaGraphF(100, inf, 1, 0, red, TRUE);
    DrawRotaGraphF(100, 100, 1, nan, red, TRUE);
    DrawRotaGraphF(100, 100, nan, 0, red, TRUE);
    DrawModiGraphF(nan, 0, 50, 0, 50, 50, 0, -inf, red, TRUE);
    VERTEX bad[3] = {{nan, 0, 0, 0, 255, 255, 255, 255}, {50, 0, nan, 0, 255, 255, 255, 255},
                     {0, 50, 0, inf, 255, 255, 255, 255}};
    DrawPolygon(bad, 1, red, TRUE);
    DrawGraph(30, 10, red, TRUE);
    EXPECT_RGB(At(12, 12), 255, 0, 0, 0);
    EXPECT_RGB(At(32, 12), 255, 0, 0, 0);
    int lit = 0;
    for (int y = 20; y < 480; ++y)
        for (int x = 0; x < 640; ++x) lit += At(x, y).r > 0;
    EXPECT_EQ(lit, 0);
}

// Far-off corners are cut where they leave the screen, not fed to the
// rasteriser, whose arithmetic overflows a few thousand pixels out.
TEST_F(SdlScene, FarCoordinatesDrawTheirOnScreenPart) {
    int white = Load(MakeSolidPng(8, 8, 0xFFFFFFFF));
    auto litCount = [&] {
        Refresh();
        int lit = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) lit += At(x, y).r > 0;
        ClearDrawScreen();
        return lit;
    };
    const int everything = 640 * 480;
    DrawRotaGraphF(320, 240, 1e7, 0.3, white, TRUE);
    EXPECT_EQ(litCount(), everything);
    DrawModiGraphF(-1e9f, -1e9f, 3e9f, -1e9f, 3e9f, 3e9f, -1e9f, 3e9f, white, TRUE);
    EXPECT_EQ(litCount(), everything);
    DrawBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, GetColor(255, 255, 255), TRUE);
    EXPECT_EQ(litCount(), everything);
    DrawBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, GetColor(255, 255, 255), FALSE);
    EXPECT_EQ(litCount(), 0);
    DrawBox(-5, 100, INT_MAX, 110, GetColor(255, 255, 255), TRUE);
    EXPECT_EQ(litCount(), 640 * 10);
    DrawOval(320, 240, INT_MAX, INT_MAX, GetColor(255, 255, 255), TRUE);
    EXPECT_EQ(litCount(), everything);
    DrawCircle(320, 240, INT_MAX, GetColor(255, 255, 255), FALSE);
    EXPECT_EQ(litCount(), 0);
    DrawTriangle(INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MIN / 2, INT_MIN / 2, INT_MAX,
                 GetColor(255, 255, 255), TRUE);
    EXPECT_EQ(litCount(), everything);
    DrawGraph(INT_MAX, INT_MIN, white, TRUE);
    DrawGraph(INT_MIN, INT_MAX, white, TRUE);
    int font = CreateFontToHandle("x", 16, 2, DX_FONTTYPE_ANTIALIASING_EDGE);
    DrawFormatStringToHandle(INT_MIN, INT_MAX, GetColor(255, 255, 255), font, "far");
    DrawFormatStringToHandle(INT_MAX, INT_MIN, GetColor(255, 255, 255), font, "far");
    EXPECT_EQ(litCount(), 0);
}

// Centring a string by its width centres what is drawn.
TEST_F(SdlScene, StringWidthIsTheWidthDrawn) {
    int plain = CreateFontToHandle("x", 20, 2, DX_FONTTYPE_ANTIALIASING);
    int edged = CreateFontToHandle("x", 20, 2, DX_FONTTYPE_ANTIALIASING_EDGE, -1, 2);
    const char* texts[] = {"Wide text", "\x83\x65\x83\x58\x83\x67 \xB6\xC0\xB6\xC5 12"};
    for (int font : {plain, edged})
        for (const char* text : texts) {
            ClearDrawScreen();
            Refresh();
            DrawFormatStringToHandle(100, 200, GetColor(255, 255, 255), font, "%s", text);
            int width = GetDrawFormatStringWidthToHandle(font, "%s", text);
            int low = 640, high = -1;
            for (int y = 180; y < 240; ++y)
                for (int x = 0; x < 640; ++x)
                    if (At(x, y).r > 128) {  // the fill, not the black edge
                        low = std::min(low, x);
                        high = std::max(high, x);
                    }
            EXPECT_GE(low, 100) << text;
            EXPECT_LE(low, 103) << text;
            EXPECT_LT(high, 100 + width) << text;
            EXPECT_GE(high, 100 + width - 4) << text;
        }
}

}  // namespace

namespace {

class SdlPad : public SdlScene {};

TEST_F(SdlPad, PadBitsFollowThePadPluggedInAndOut) {
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0);
    ASSERT_TRUE(virtualpad::Plug(16));
    ProcessMessage();  // the game picks the new pad up between frames
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0);

    struct Case {
        int button, axis, axisValue, hat;
        int bits;
    };
    const Case cases[] = {
        {1, -1, 0, 0, 1 << 5},            // the second button is bit 5 (decide)
        {0, -1, 0, 0, 1 << 4},
        {11, -1, 0, 0, 1 << 15},
        {-1, 1, 32767, 0, 1 << 0},        // stick down
        {-1, 0, -32768, 0, 1 << 1},       // stick left
        {-1, 0, 32767, 0, 1 << 2},        // stick right
        {-1, 1, -32768, 0, 1 << 3},       // stick up
        {-1, 0, 8000, 0, 0},              // a little off centre is no direction
        {-1, -1, 0, 0x01 | 0x02, (1 << 3) | (1 << 2)},  // hat up-right
        {-1, -1, 0, 0x04 | 0x08, (1 << 0) | (1 << 1)},  // hat down-left
    };
    for (const Case& c : cases) {
        if (c.button >= 0) virtualpad::SetButton(c.button, true);
        if (c.axis >= 0) virtualpad::SetAxis(c.axis, c.axisValue);
        virtualpad::SetHat(c.hat);
        ProcessMessage();
        EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), c.bits) << c.button << " " << c.axis << " " << c.hat;
        if (c.button >= 0) virtualpad::SetButton(c.button, false);
        if (c.axis >= 0) virtualpad::SetAxis(c.axis, 0);
        virtualpad::SetHat(0);
    }
    // Only the first pad is read.
    virtualpad::SetButton(2, true);
    ProcessMessage();
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 1 << 6);
    EXPECT_EQ(GetJoypadInputState(2), 0);

    virtualpad::Unplug();
    ProcessMessage();
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0);
    // And plugged in again.
    ASSERT_TRUE(virtualpad::Plug(16));
    ProcessMessage();
    virtualpad::SetButton(3, true);
    ProcessMessage();
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 1 << 7);
    virtualpad::Unplug();
}

}  // namespace
