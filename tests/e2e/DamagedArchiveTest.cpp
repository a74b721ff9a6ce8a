// The game with members missing from its archive: one box per missing
// member, answered by a player at any pace, and then the game runs on. And
// the game window destroyed by another program.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>

#include "GameUnderDisplay.h"
#include "Screenshot.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

uint32_t Uint32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
    return v;
}

// Writes the game's archive again with only the members the test keeps.
void KeepMembers(const fs::path& archive, const std::function<bool(const std::string&)>& keep) {
    std::ifstream in(archive, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    ASSERT_GE(bytes.size(), 36u);
    std::string kept;
    uint32_t count = 0;
    size_t at = 36;
    for (uint32_t i = 0; i < Uint32At(bytes, 32); ++i) {
        ASSERT_LE(at + 264, bytes.size());
        const size_t length = 265 + Uint32At(bytes, at + 260);
        ASSERT_LE(at + length, bytes.size());
        if (keep(bytes.substr(at, 260).c_str())) {
            kept += bytes.substr(at, length);
            ++count;
        }
        at += length;
    }
    std::string header(36, '\0');
    for (int i = 0; i < 4; ++i) header[32 + i] = static_cast<char>(count >> (8 * i));
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << header << kept;
}

bool TitleImage(const std::string& name) { return name == "data/menu/menu.png" || name == "data/menu/title.png"; }

struct Pace {
    const char* name;
    std::function<bool(const std::string&)> keep;  // the members left in the archive
    bool windowed;                                 // the opening question answered No
    std::chrono::milliseconds gap;                 // between a tap's release and the next press
};

const Pace paces[] = {
    {"OnlyTheTitleImages_TapsAsFastAsKeysGo", TitleImage, false, 0ms},
    {"NoTextImages_Windowed_ATapEvery0_4s", [](const std::string& n) { return n.rfind("data/text/", 0) != 0; }, true,
     300ms},
    {"NoShotImages_ATapEverySecond", [](const std::string& n) { return n.rfind("data/bullet/", 0) != 0; }, false,
     900ms},
};

void PrintTo(const Pace& pace, std::ostream* out) { *out << pace.name; }

class DamagedArchiveTest : public GameUnderDisplayTest, public ::testing::WithParamInterface<Pace> {
protected:
    // Answers the opening question, and presses a few keys at once, before
    // the first failure box can be there.
    void StartAndAnswer(bool windowed) {
        Start();
        const std::string box = WaitForWindow("スクリーン設定", 30s);
        ASSERT_FALSE(box.empty()) << "the opening question did not appear";
        Focus(box);
        if (windowed) Tap("Right", 0ms);
        Tap("Return", 0ms);
        for (int i = 0; i < 3; ++i) Tap("Return", 0ms);
    }

    // The title screen, once its lettering shows over its background.
    static bool TitleShown(const Shot& shot) { return shot.Gold(320, 110, 50, 15) > 0.03; }
};

// Each failure box is answered as it comes; keys pressed between two boxes
// reach no box, so the player just goes on pressing until the title shows.
TEST_P(DamagedArchiveTest, EveryBoxAnsweredAtAnyPaceThenTheTitleAndEscEndsWell) {
    const Pace& pace = GetParam();
    KeepMembers(folder / "data.dat", pace.keep);
    StartAndAnswer(pace.windowed);

    const auto end = std::chrono::steady_clock::now() + 100s;
    bool title = false;
    int taps = 0;
    while (!title && std::chrono::steady_clock::now() < end) {
        ASSERT_EQ(WaitForExit(0s), -1) << "the game ended after " << taps << " taps";
        if (ShownWindow("Error").empty()) {
            const std::string window = ShownWindow("Kelvorra");
            title = !window.empty() && TitleShown(Shot(folder / "title.png", window));
            if (title) break;
        }
        Tap("Return", pace.gap);
        ++taps;
    }
    ASSERT_TRUE(title) << "no title after " << taps << " taps";

    const std::string window = WaitForWindow("Kelvorra", 10s);
    Focus(window);
    Tap("Escape");
    EXPECT_EQ(WaitForExit(20s), 0);
}

INSTANTIATE_TEST_SUITE_P(Paces, DamagedArchiveTest, ::testing::ValuesIn(paces),
                         [](const ::testing::TestParamInfo<Pace>& info) { return std::string(info.param.name); });

class EmptyArchiveTest : public GameUnderDisplayTest {};

// With nothing in the archive there is no title to wait for: Esc answers
// each box and then, at the title, ends the game.
TEST_F(EmptyArchiveTest, EveryBoxAnsweredByEscAsFastAsKeysGoThenEscEndsWell) {
    std::ofstream(folder / "data.dat", std::ios::trunc);
    Start();
    const std::string box = WaitForWindow("スクリーン設定", 30s);
    ASSERT_FALSE(box.empty()) << "the opening question did not appear";
    Focus(box);
    Tap("Return", 0ms);
    int status = -1;
    for (int taps = 0; taps < 400 && status == -1; ++taps) {
        Tap("Escape", 0ms);
        status = WaitForExit(0s);
    }
    if (status == -1) status = WaitForExit(20s);
    EXPECT_EQ(status, 0);
}

class WindowGoneTest : public GameUnderDisplayTest {};

// Destroyed by another program, the window ends the game as a closed one does.
TEST_F(WindowGoneTest, DestroyedFromOutsideEndsTheGameWithStatusZero) {
    Start();
    const std::string box = WaitForWindow("スクリーン設定", 30s);
    ASSERT_FALSE(box.empty()) << "the opening question did not appear";
    Focus(box);
    Tap("Return");
    // The title shows in the window that stays.
    std::string window;
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < end) {
        window = ShownWindow("Kelvorra");
        if (!window.empty() && Shot(folder / "title.png", window).Gold(320, 110, 50, 15) > 0.03) break;
        window.clear();
        std::this_thread::sleep_for(200ms);
    }
    ASSERT_FALSE(window.empty()) << "no title";
    Output("xdotool windowclose " + window);
    EXPECT_EQ(WaitForExit(20s), 0);
}

}  // namespace
