#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Headless.h"
#include "shell/Package.h"
#include "support/TempGameFolder.h"

namespace fs = std::filesystem;

namespace {

// The packer is left at the top of the build folder, next to game-data.
const std::string PackTool = (fs::path(KELVORRA_GAME_DATA).parent_path() / "pack").string();

std::string Output(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    const int result = pclose(pipe);
    if (status) *status = result;
    return out;
}

TEST(PackTest, PacksAFolderThatTheGameReads) {
    headless::UseHeadlessBackend();
    TempGameFolder folder;
    folder.Write("in/data/SE/select.wav", "RIFF sound");
    folder.Write("in/data/menu/menu.png", std::string("\x89PNG\0with a NUL", 14));
    folder.Write("in/data/empty.png", "");

    int status = -1;
    Output(PackTool + " in data.dat", &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(Output(PackTool + " --list data.dat"),
              "data/SE/select.wav 10 0\ndata/empty.png 0 0\ndata/menu/menu.png 14 0\n");

    Package package;
    ASSERT_TRUE(package.Open());
    PackageEntry entry{};
    ASSERT_TRUE(package.GetEntry("data/menu/menu.png", entry));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry.data), entry.size),
              std::string("\x89PNG\0with a NUL", 14));
    EXPECT_TRUE(headless::Boxes().empty());
}

TEST(PackTest, ListingRefusesDamagedArchives) {
    TempGameFolder folder;
    folder.Write("in/a.png", "0123456789");
    ASSERT_EQ(std::system((PackTool + " in data.dat").c_str()), 0);
    const std::string whole = folder.Read("data.dat");
    folder.Write("cut.dat", whole.substr(0, whole.size() - 2));
    folder.Write("signed.dat", "X" + whole.substr(1));
    int status = 0;
    Output(PackTool + " --list cut.dat 2>/dev/null", &status);
    EXPECT_NE(status, 0);
    Output(PackTool + " --list signed.dat 2>/dev/null", &status);
    EXPECT_NE(status, 0);
}

}  // namespace
