// The real program under a display: running it in a copy of the data set,
// finding its windows and pressing keys as a player would.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

// What a shell command printed, without the trailing newlines and spaces.
std::string Output(const std::string& command);

// A file's bytes, empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// Puts rows into a room table at the head of the block of a room row (the
// blocks are parted by lines that begin with a slash, row 0 first); false
// when the table has too few blocks.
bool AddRowsToRoomRow(const std::filesystem::path& table, int roomRow, const std::string& rows);

// The id of the first shown window whose name begins with the text, empty
// when none is shown now.
std::string ShownWindow(const std::string& name);
// The same, once the window manager has shown one; empty when none is shown
// within the limit.
std::string WaitForWindow(const std::string& name, std::chrono::seconds limit);

// Gives the window the keyboard.
void Focus(const std::string& window);

// Presses a key on the focused window as a person does, down for 0.1 s, and
// lets the given time pass after its release.
void Tap(const std::string& key, std::chrono::milliseconds after = std::chrono::milliseconds(300));

// The game started in a copy of the data set with no save, as a new player
// has it. Skips when no display is set. The folder is kept when a test fails.
class GameUnderDisplayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the program in the folder, its output going to game-output.txt there.
    void Start();
    // The exit status, or -1 when the program is still running after the
    // limit (0: running now).
    int WaitForExit(std::chrono::seconds limit);
    // Answers the opening question with Return (full screen) and gives the
    // game's window the keyboard: the window's id, or empty after a failure
    // saying which of the two did not appear.
    std::string OpenFullScreen();
    // The same, answered No: the game in a window of its own size.
    std::string OpenWindowed();

    std::filesystem::path folder;
    pid_t child = -1;

private:
    std::string Open(bool windowed);
};
