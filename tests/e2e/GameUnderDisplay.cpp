#include "GameUnderDisplay.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool AddRowsToRoomRow(const fs::path& table, int roomRow, const std::string& rows) {
    std::string text = ReadFile(table);
    size_t at = 0;
    for (int slashes = 0; slashes < roomRow; ++slashes) {
        at = text.find("\n/", at);
        if (at == std::string::npos) return false;
        at = text.find('\n', at + 1);
        if (at == std::string::npos) return false;
    }
    text.insert(at + 1, rows);
    std::ofstream(table, std::ios::binary | std::ios::trunc) << text;
    return true;
}

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

// A key sent to a window that is made but not yet mapped is lost, and a
// message box then waits for ever. The window tree is read as a whole:
// xdotool's search misses the windows of a message box, and xwininfo prints
// names as UTF-8, which xdotool's name search does not match.
std::string ShownWindow(const std::string& name) {
    std::istringstream tree(Output("xwininfo -root -tree 2>/dev/null"));
    for (std::string line; std::getline(tree, line);) {
        if (line.find("\"" + name) == std::string::npos) continue;
        std::istringstream words(line);
        std::string id;
        words >> id;
        if (Output("xwininfo -id " + id + " 2>/dev/null | grep -c IsViewable") == "1") return id;
    }
    return "";
}

std::string WaitForWindow(const std::string& name, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        const std::string id = ShownWindow(name);
        if (!id.empty()) return id;
        std::this_thread::sleep_for(200ms);
    }
    return "";
}

void Focus(const std::string& window) {
    Output("xdotool windowactivate --sync " + window + " 2>/dev/null; xdotool windowfocus --sync " + window +
           " 2>/dev/null");
}

void Tap(const std::string& key, std::chrono::milliseconds after) {
    Output("xdotool keydown " + key + "; sleep 0.1; xdotool keyup " + key);
    std::this_thread::sleep_for(after);
}

void GameUnderDisplayTest::SetUp() {
    if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0') GTEST_SKIP() << "no display";
    std::string pattern = (fs::temp_directory_path() / "kelvorra-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    fs::copy(KELVORRA_GAME_DATA, folder, fs::copy_options::recursive);
    fs::remove(folder / "Score.dat");
}

void GameUnderDisplayTest::TearDown() {
    if (child > 0) {
        kill(-child, SIGKILL);  // the program and anything it started
        waitpid(child, nullptr, 0);
    }
    if (folder.empty()) return;
    if (HasFailure())
        std::printf("game folder kept in %s\n", folder.c_str());
    else
        fs::remove_all(folder);
}

void GameUnderDisplayTest::Start() {
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setpgid(0, 0);
        if (chdir(folder.c_str()) != 0) _exit(127);
        // Nothing of the program may hold the test's output open after it is gone.
        if (!freopen("game-output.txt", "w", stdout) || !freopen("game-output.txt", "a", stderr)) _exit(127);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Only the sanitizer build reads this. The graphics drivers that SDL
        // loads and unloads leave blocks no suppression can name; the unit
        // tests check the game's own memory.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
        execl(KELVORRA_BINARY, KELVORRA_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
}

int GameUnderDisplayTest::WaitForExit(std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            child = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= end) return -1;
        std::this_thread::sleep_for(100ms);
    }
}

std::string GameUnderDisplayTest::OpenFullScreen() { return Open(false); }

std::string GameUnderDisplayTest::OpenWindowed() { return Open(true); }

std::string GameUnderDisplayTest::Open(bool windowed) {
    const std::string box = WaitForWindow("スクリーン設定", std::chrono::seconds(30));
    if (box.empty()) {
        ADD_FAILURE() << "the opening question did not appear";
        return "";
    }
    Focus(box);
    if (windowed) Tap("Right");
    Tap("Return");
    const std::string window = WaitForWindow("Kelvorra", std::chrono::seconds(30));
    if (window.empty()) {
        ADD_FAILURE() << "the game window did not appear";
        return "";
    }
    Focus(window);
    return window;
}
