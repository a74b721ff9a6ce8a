// The sq command-line runner: output on standard output, errors on standard
// error with a non-zero exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Result {
    int status;
    std::string out;
};

Result runRunner(const std::string& script, bool errorsToOut) {
    std::string path = ::testing::TempDir() + "runner_" + std::to_string(getpid()) + ".nut";
    std::ofstream(path, std::ios::binary) << script;
    std::string runner = (std::filesystem::path(KELVORRA_GAME_DATA).parent_path() / "sq").string();
    std::string cmd = "'" + runner + "' '" + path + "'" + (errorsToOut ? " 2>&1" : " 2>/dev/null");
    Result r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::remove(path.c_str());
    return r;
}

TEST(SquirrelRunner, PrintsToStandardOutputAndExitsZero) {
    Result r = runRunner("print(\"sum \" + (1 + 2) + \"\\n\"); print(7.0 / 2);", false);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "sum 3\n3.5");
}

TEST(SquirrelRunner, ErrorsGoToStandardErrorWithNonZeroStatus) {
    Result compileError = runRunner("local x = (1;\n", true);
    EXPECT_EQ(compileError.status, 1);
    EXPECT_NE(compileError.out.find(":1:13: expected ')'"), std::string::npos) << compileError.out;

    Result runtimeError = runRunner("print(\"before \");\nfunction f() { return nope; }\nf();\n", true);
    EXPECT_EQ(runtimeError.status, 1);
    EXPECT_NE(runtimeError.out.find("before the index 'nope' does not exist"), std::string::npos) << runtimeError.out;
    EXPECT_NE(runtimeError.out.find("line [2]"), std::string::npos) << runtimeError.out;

    Result quiet = runRunner("throw \"x\"", false);
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.out, "");
}

}  // namespace
