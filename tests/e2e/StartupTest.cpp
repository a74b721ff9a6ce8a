#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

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

// The first window whose name contains the text, waited for up to the limit
// until the window manager has shown it: a key sent to a window that is made
// but not yet mapped is lost, and a message box then waits for ever. The
// window tree is read as a whole: xdotool's search misses the windows of a
// message box.
std::string WaitForWindow(const std::string& name, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        std::istringstream ids(
            Output("xwininfo -root -tree 2>/dev/null | grep -a -F '\"" + name + "' | awk '{print $1}'"));
        for (std::string id; ids >> id;)
            if (Output("xwininfo -id " + id + " 2>/dev/null | grep -c IsViewable") == "1") return id;
        std::this_thread::sleep_for(200ms);
    }
    return "";
}

// The game polls the keyboard once a frame, so a key is held across a few frames.
void PressKey(const std::string& window, const std::string& key) {
    Output("xdotool windowfocus --sync " + window + " 2>/dev/null; xdotool keydown " + key +
           "; sleep 0.3; xdotool keyup " + key);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int32_t Int32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t{static_cast<uint8_t>(bytes[at + i])} << (8 * i);
    return static_cast<int32_t>(v);
}

// The game started in a copy of the data set with no save, as a new player has it.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0')
            GTEST_SKIP() << "no display";
        std::string pattern = (fs::temp_directory_path() / "kelvorra-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::copy(KELVORRA_GAME_DATA, folder, fs::copy_options::recursive);
        fs::remove(folder / "Score.dat");
    }

    void TearDown() override {
        if (child > 0) {
            kill(-child, SIGKILL);  // the program and anything it started
            waitpid(child, nullptr, 0);
        }
        if (!folder.empty()) fs::remove_all(folder);
    }

    void Start() {
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setpgid(0, 0);
            if (chdir(folder.c_str()) != 0) _exit(127);
            // Nothing of the program may hold the test's output open after it is gone.
            if (!freopen("game-output.txt", "w", stdout) || !freopen("game-output.txt", "a", stderr)) _exit(127);
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            // Only the sanitizer build reads this. The graphics drivers that
            // SDL loads and unloads leave blocks no suppression can name; the
            // unit tests check the game's own memory.
            setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
            execl(KELVORRA_BINARY, KELVORRA_BINARY, static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // The exit status, or -1 when the program is still running after the limit.
    int WaitForExit(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                child = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(100ms);
        }
        return -1;
    }

    fs::path folder;
    pid_t child = -1;
};

TEST_F(StartupTest, AsksForTheScreenShowsTheTitleWritesTheSaveAndQuitsOnEsc) {
    Start();
    // "スクリーン設定"; Return takes the default answer, full screen.
    const std::string box = WaitForWindow("スクリーン設定", 30s);
    ASSERT_FALSE(box.empty()) << "the opening question did not appear";
    PressKey(box, "Return");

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
    // that stays carries the title and shows a picture.
    std::this_thread::sleep_for(1s);
    const std::string window = WaitForWindow("Kelvorra", 10s);
    EXPECT_EQ(Output("xdotool getwindowname " + window), "Kelvorra ～the Tessaline a game～ Ver0.2");
    const std::string mean = Output("import -window root png:- 2>/dev/null | convert png:- -format '%[fx:mean]' info:");
    ASSERT_FALSE(mean.empty());
    EXPECT_GT(std::atof(mean.c_str()), 0.01);

    PressKey(window, "Escape");
    EXPECT_EQ(WaitForExit(20s), 0);
}

}  // namespace
