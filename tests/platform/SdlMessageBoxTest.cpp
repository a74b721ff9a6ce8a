// The SDL backend's message box on the test run's display, answered by keys
// it finds pressed when it opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MediaFixtures.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "platform/RenderControl.h"

// The session-bus library that SDL's video loads keeps a block for the life
// of the process; the sanitizer build would report it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

// Read before any test runs: the dummy-driver tests take the display away.
const std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";

// "スクリーン設定" and "フルスクリーンモードで起動しますか？"
const char* const caption = "\x83X\x83N\x83\x8A\x81[\x83\x93\x90\xDD\x92\xE8";
const char* const question =
    "\x83t\x83\x8B\x83X\x83N\x83\x8A\x81[\x83\x93\x83\x82\x81[\x83h\x82\xC5\x8BN\x93\xAE\x82\xB5\x82\xDC"
    "\x82\xB7\x82\xA9\x81H";
constexpr int KEY_INPUT_TAB = 0x0F;

class SdlBox : public ::testing::Test {
protected:
    void SetUp() override {
        if (display.empty()) GTEST_SKIP() << "no display";
        ::setenv("DISPLAY", display.c_str(), 1);
        ::unsetenv("SDL_VIDEODRIVER");
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The game window without OpenGL: the graphics drivers keep blocks
        // that the sanitizer build would report.
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        headless::UseSdlBackend();
    }
    void TearDown() override {
        DxLib_End();
        headless::UseHeadlessBackend();
    }
};

struct Case {
    unsigned type;
    std::vector<int> keys;
    int answer;
};

const Case cases[] = {
    {MB_YESNOCANCEL | MB_ICONQUESTION, {KEY_INPUT_RETURN}, IDYES},  // the default
    {MB_YESNOCANCEL | MB_ICONQUESTION, {KEY_INPUT_RIGHT, KEY_INPUT_RETURN}, IDNO},
    {MB_YESNOCANCEL | MB_ICONQUESTION, {KEY_INPUT_RIGHT, KEY_INPUT_RIGHT, KEY_INPUT_RETURN}, IDCANCEL},
    {MB_YESNOCANCEL | MB_ICONQUESTION, {KEY_INPUT_LEFT, KEY_INPUT_RETURN}, IDCANCEL},  // wraps
    {MB_YESNOCANCEL | MB_ICONQUESTION, {KEY_INPUT_TAB, KEY_INPUT_TAB, KEY_INPUT_TAB, KEY_INPUT_RETURN}, IDYES},
    {MB_YESNOCANCEL | MB_ICONQUESTION, {KEY_INPUT_RIGHT, KEY_INPUT_ESCAPE}, IDCANCEL},
    {MB_OK | MB_ICONWARNING, {KEY_INPUT_RETURN}, IDOK},
    {MB_OK | MB_ICONWARNING, {KEY_INPUT_ESCAPE}, IDOK},
    {MB_OK | MB_ICONWARNING, {KEY_INPUT_RIGHT, KEY_INPUT_RETURN}, IDOK},
};

void ExpectAnswers(const char* when) {
    for (const Case& c : cases) {
        render::PressKeysInNextBox(c.keys);
        EXPECT_EQ(MessageBoxA(nullptr, question, caption, c.type), c.answer)
            << when << ", type " << c.type << ", " << c.keys.size() << " keys";
    }
}

TEST_F(SdlBox, KeysAnswerBeforeAndOverTheGameWindow) {
    // The opening question comes before the game window exists.
    ExpectAnswers("before the game window");
    render::PressKeysInNextBox({KEY_INPUT_RETURN});
    EXPECT_EQ(MessageBoxA(nullptr, "x", nullptr, MB_OK), IDOK);  // caption "Error"

    // Full screen, as after Yes: the archive's error boxes come over it.
    ASSERT_EQ(DxLib_Init(), 0);
    ASSERT_EQ(SetDrawScreen(DX_SCREEN_BACK), 0);
    const Bytes png = MakeSolidPng(8, 8, 0xFFFFFFFF);
    int white = CreateGraphFromMem(png.data(), int(png.size()));
    DrawGraph(10, 10, white, TRUE);
    ExpectAnswers("over the game window");

    // The game goes on as it was: its window open, its back buffer kept.
    EXPECT_EQ(ProcessMessage(), 0);
    std::vector<std::uint32_t> pixels = render::ReadBackBuffer();
    ASSERT_EQ(pixels.size(), 640u * 480u);
    EXPECT_EQ(pixels[12 * 640 + 12] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(ScreenFlip(), 0);
    render::RequestWindowClose();
    EXPECT_EQ(ProcessMessage(), -1);
}

}  // namespace
