#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Backend.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"

namespace {

class System : public ::testing::Test {
protected:
    void SetUp() override { headless::UseHeadlessBackend(); }
};

TEST_F(System, RandIsTheFifteenBitRuntimeGenerator) {
    // The sequence of the C run-time the game's patterns were tuned with.
    srand(1);
    const int fromOne[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    for (int expected : fromOne) EXPECT_EQ(rand(), expected);
    srand(12345);
    EXPECT_EQ(rand(), 7584);
    int low = 32767, high = 0;
    for (int i = 0; i < 100000; ++i) {
        int r = rand();
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 32767);
}

TEST_F(System, ClockMovesOnlyWhenTold) {
    headless::SetClock(5000);
    EXPECT_EQ(GetNowCount(), 5000);
    Sleep(16);
    EXPECT_EQ(GetNowCount(), 5016);
    headless::AdvanceClock(4);
    EXPECT_EQ(GetNowCount(), 5020);
}

TEST_F(System, MessageBoxesAnswerInOrderThenByDefault) {
    headless::QueueMessageBoxAnswer(IDNO);
    headless::QueueMessageBoxAnswer(IDCANCEL);
    const char* question = "\x83\x74\x83\x8B";  // Shift-JIS as given
    EXPECT_EQ(MessageBoxA(nullptr, question, "cap", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, question, "cap", MB_YESNOCANCEL | MB_ICONQUESTION), IDCANCEL);
    EXPECT_EQ(MessageBoxA(nullptr, question, nullptr, MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(MessageBoxA(nullptr, "x", nullptr, MB_OK | MB_ICONWARNING), IDOK);
    const auto& boxes = headless::Boxes();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, question);
    EXPECT_EQ(boxes[0].caption, "cap");
    EXPECT_EQ(boxes[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(boxes[0].answer, IDNO);
    EXPECT_EQ(boxes[2].caption, "");
    EXPECT_EQ(boxes[3].type, MB_OK | MB_ICONWARNING);
}

TEST_F(System, KeysAndPadAreWhatTheTestSet) {
    headless::SetKey(KEY_INPUT_RALT, true);
    headless::SetKey(KEY_INPUT_RETURN, true);
    headless::SetPad(0x21);
    char keys[256];
    std::fill(keys, keys + 256, 7);
    ASSERT_EQ(GetHitKeyStateAll(keys), 0);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(keys[i], i == KEY_INPUT_RALT || i == KEY_INPUT_RETURN ? 1 : 0) << i;
    EXPECT_EQ(GetJoypadInputState(DX_INPUT_PAD1), 0x21);
    headless::ReleaseAllKeys();
    GetHitKeyStateAll(keys);
    EXPECT_EQ(keys[KEY_INPUT_RALT], 0);
}

TEST_F(System, WindowCloseMakesProcessMessageFail) {
    EXPECT_EQ(ProcessMessage(), 0);
    headless::SetWindowClosed(true);
    EXPECT_EQ(ProcessMessage(), -1);
    EXPECT_EQ(ProcessMessage(), -1);
}

TEST_F(System, WindowModeAndTitleReachTheBackend) {
    SetMainWindowText("Kelvorra \x81\x60the Tessaline a game\x81\x60 Ver0.2");
    EXPECT_EQ(SetDXArchiveExtension("dat"), 0);
    EXPECT_EQ(SetOutApplicationLogValidFlag(FALSE), 0);
    EXPECT_EQ(DxLib_Init(), 0);
    EXPECT_FALSE(headless::Windowed());  // full screen unless asked
    ChangeWindowMode(TRUE);
    EXPECT_EQ(DxLib_Init(), 0);
    EXPECT_TRUE(headless::Windowed());
    EXPECT_EQ(headless::InitCount(), 2);
    // The wave dash of CP932 is U+FF5E.
    EXPECT_EQ(headless::WindowTitle(), "Kelvorra \xEF\xBD\x9Ethe Tessaline a game\xEF\xBD\x9E Ver0.2");
    EXPECT_EQ(SetDrawScreen(DX_SCREEN_BACK), 0);
}

TEST_F(System, PrintfDxKeepsOneLinePerCall) {
    printfDx("read error\n");
    printfDx("%s=%d", "pad", 16);
    ASSERT_EQ(headless::LogLines().size(), 2u);
    EXPECT_EQ(headless::LogLines()[0], "read error\n");
    EXPECT_EQ(headless::LogLines()[1], "pad=16");
    clsDx();
    headless::ClearRecords();
    EXPECT_TRUE(headless::LogLines().empty());
}

TEST_F(System, ScreenLogGivesEachMessageItsOwnLine) {
    clsDx();
    printfDx("first save failed\n");
    printfDx("second save failed\n");
    printfDx("a=");
    printfDx("%d", 1);
    printfDx("\n");
    printfDx("two\nlines\n");
    const std::vector<std::string> expected = {"first save failed", "second save failed", "a=1", "two", "lines"};
    EXPECT_EQ(platform::ScreenLog(), expected);
    clsDx();
}

// Loose files as the game names them.
class GameFiles : public ::testing::Test {
protected:
    void SetUp() override {
        headless::UseHeadlessBackend();
        root = std::filesystem::temp_directory_path() / ("kelvorra-files-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "datas" / "BossData");
        std::ofstream(root / "datas" / "BossData" / "StageBossFlag1_01.csv", std::ios::binary) << "1,2\n";
        std::ofstream(root / "datas" / "plain.txt", std::ios::binary) << "ab";
        previous = std::filesystem::current_path();
        std::filesystem::current_path(root);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root, previous;
};

TEST_F(GameFiles, PathsAreMendedForTheHost) {
    struct Case {
        const char* game;
        const char* host;
    };
    const Case cases[] = {
        {"datas/BossData/StageBossFlag1_01.csv", "datas/BossData/StageBossFlag1_01.csv"},
        {"datas/Bossdata/StageBossFlag1_01.csv", "datas/BossData/StageBossFlag1_01.csv"},
        {"datas\\bossdata\\stagebossflag1_01.CSV", "datas/BossData/StageBossFlag1_01.csv"},
        {"DATAS\\plain.txt", "datas/plain.txt"},
        {"datas/missing/x.csv", "datas/missing/x.csv"},
        {"Score.dat", "Score.dat"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveGamePath(c.game), c.host) << c.game;
    std::string absolute = (root / "Datas" / "PLAIN.txt").string();
    EXPECT_EQ(ResolveGamePath(absolute.c_str()), (root / "datas" / "plain.txt").string());
}

TEST_F(GameFiles, ReadByteByByteToTheEnd) {
    int f = FileRead_open("datas\\bossdata\\StageBossFlag1_01.csv", FALSE);
    ASSERT_GT(f, 0);
    std::string read;
    for (int c; (c = FileRead_getc(f)) != -1;) read += char(c);
    EXPECT_EQ(read, "1,2\n");
    EXPECT_EQ(FileRead_getc(f), -1);
    EXPECT_EQ(FileRead_close(f), 0);
    EXPECT_EQ(FileRead_getc(f), -1);
    EXPECT_EQ(FileRead_close(f), -1);
}

TEST_F(GameFiles, ReadInBlocksToTheEnd) {
    std::ofstream(root / "datas" / "empty.csv", std::ios::binary) << "";
    char block[3];
    int f = FileRead_open("datas/BossData/StageBossFlag1_01.csv");
    EXPECT_EQ(FileRead_read(block, 3, f), 3);
    EXPECT_EQ(std::string(block, 3), "1,2");
    EXPECT_EQ(FileRead_read(block, 3, f), 1);
    EXPECT_EQ(FileRead_read(block, 3, f), 0);
    FileRead_close(f);
    int empty = FileRead_open("datas/empty.csv");
    ASSERT_GT(empty, 0);
    EXPECT_EQ(FileRead_read(block, 3, empty), 0);
    FileRead_close(empty);
    EXPECT_EQ(FileRead_read(block, 3, empty), -1);
}

TEST_F(GameFiles, MissingFilesAndFoldersGiveZero) {
    EXPECT_EQ(FileRead_open("datas/none.csv"), 0);
    EXPECT_EQ(FileRead_open("datas"), 0);
    EXPECT_EQ(FileRead_open(""), 0);
    EXPECT_EQ(FileRead_getc(0), -1);
}

}  // namespace
