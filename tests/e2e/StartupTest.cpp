#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "GameUnderDisplay.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

int32_t Int32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
    return static_cast<int32_t>(v);
}

class StartupTest : public GameUnderDisplayTest {};

TEST_F(StartupTest, AsksForTheScreenShowsTheTitleWritesTheSaveAndQuitsOnEsc) {
    Start();
    // "スクリーン設定"; Return takes the default answer, full screen.
    const std::string box = WaitForWindow("スクリーン設定", 30s);
    ASSERT_FALSE(box.empty()) << "the opening question did not appear";
    Focus(box);
    Tap("Return");

    ASSERT_FALSE(WaitForWindow("Kelvorra", 30s).empty()) << "the game window did not appear";

    const fs::path save = folder / "Score.dat";
    for (int i = 0; i < 100 && !(fs::exists(save) && fs::file_size(save) == 2304); ++i)
        std::this_thread::sleep_for(100ms);
    const std::string bytes = ReadFile(save);
    ASSERT_EQ(bytes.size(), 2304u);
    const int32_t keys[9] = {1, 3, 2, 0, 5, 4, 11, 12, 7};
    for (int s = 0; s < 9; ++s) EXPECT_EQ(Int32At(bytes, 4 * s), keys[s]) << "key slot " << s;
    for (int i = 0; i < 560; ++i) ASSERT_EQ(Int32At(bytes, 36 + 4 * i), 1000) << "score " << i;
    for (int i = 0; i < 28; ++i) EXPECT_EQ(bytes[2276 + i], i % 7 < 2 ? 1 : 0) << "flag " << i;

    // The window may be made again while the display mode settles; the one
    // that stays, seen twice in a row, carries the title and shows a picture.
    const std::string title = "Kelvorra ～the Tessaline a game～ Ver0.2";
    std::string window, name, seen;
    double mean = 0;
    bool stays = false;
    for (const auto end = std::chrono::steady_clock::now() + 30s; !stays && std::chrono::steady_clock::now() < end;) {
        window = ShownWindow("Kelvorra");
        name = window.empty() ? "" : Output("xdotool getwindowname " + window);
        mean = window.empty() ? 0
                              : std::atof(Output("import -window " + window +
                                                 " png:- 2>/dev/null | convert png:- -format '%[fx:mean]' info:")
                                              .c_str());
        const bool shows = name == title && mean > 0.01;
        stays = shows && window == seen;
        seen = shows ? window : "";
        if (!stays) std::this_thread::sleep_for(200ms);
    }
    ASSERT_TRUE(stays) << "the last window seen, " << window << ", named \"" << name << "\", mean brightness " << mean;

    Focus(window);
    Tap("Escape");
    EXPECT_EQ(WaitForExit(20s), 0);
}

}  // namespace
