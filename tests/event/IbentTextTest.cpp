#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "event/IbentText.h"

namespace {

class TalkTextFile : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("talktext-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Write(const std::string& bytes) {
        const auto path = dir / "text.csv";
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    static std::vector<std::string> Lines(const IbentTextData& t) {
        std::vector<std::string> out;
        for (int i = 0; i < t.pageCount * 3; ++i) out.emplace_back(t.line[i]);
        return out;
    }
};

TEST_F(TalkTextFile, WholeFileRules) {
    struct Case {
        const char* name;
        std::string file;
        int pages;
        std::vector<std::string> lines;
    } cases[] = {
        {"seven lines make two pages", "1\n2\n3\n4\n5\n6\n7\n", 2, {"1", "2", "3", "4", "5", "6"}},
        {"a lone slash is a blank line", "/\n//\nx\n", 1, {" ", "//", "x"}},
        {"leading tabs go, inner tabs stay", "\t\tabc\na\tb\n100%\n", 1, {"abc", "a\tb", "100%"}},
        {"CR LF reads as LF", "a\r\nb\r\nc\r\n", 1, {"a", "b", "c"}},
        {"a lone CR stays", "a\rb\nc\nd\n", 1, {"a\rb", "c", "d"}},
        {"Ctrl-Z ends the file", "a\nb\nc\n\x1A" "d\ne\nf\n", 1, {"a", "b", "c"}},
        {"an unfinished page is not shown", "a\nb\nc\nd\ne", 1, {"a", "b", "c"}},
        {"empty file", "", 0, {}},
    };
    for (const Case& c : cases) {
        IbentTextData t;
        LoadIbentText(Write(c.file).c_str(), t);
        EXPECT_EQ(t.pageCount, c.pages) << c.name;
        EXPECT_EQ(Lines(t), c.lines) << c.name;
        EXPECT_EQ(t.page, 0) << c.name;
    }
}

TEST_F(TalkTextFile, MissingFileHasNoPage) {
    IbentTextData t;
    t.pageCount = 7;
    LoadIbentText((dir / "absent.csv").string().c_str(), t);
    EXPECT_EQ(t.pageCount, 0);
}

TEST_F(TalkTextFile, LongLineIsCutAtACharacterBoundary) {
    const std::string ok(254, 'a');
    // 253 single bytes, then a double-byte character that would straddle the limit.
    const std::string straddling = std::string(253, 'b') + "\x82\xA0" + "tail";
    IbentTextData t;
    LoadIbentText(Write(ok + "\n" + straddling + "\n" + std::string(300, 'c') + "\nd\ne\nf\n").c_str(), t);
    ASSERT_EQ(t.pageCount, 2);
    EXPECT_EQ(std::string(t.line[0]), ok);
    EXPECT_EQ(std::string(t.line[1]), std::string(253, 'b'));
    EXPECT_EQ(std::string(t.line[2]), std::string(254, 'c'));
    EXPECT_EQ(std::string(t.line[3]), "d");
}

TEST_F(TalkTextFile, ReadsAtMostFiftyPages) {
    std::string file;
    for (int i = 0; i < 160; ++i) file += "l" + std::to_string(i) + "\n";
    IbentTextData t;
    LoadIbentText(Write(file).c_str(), t);
    EXPECT_EQ(t.pageCount, 50);
    EXPECT_EQ(std::string(t.line[149]), "l149");
}

TEST_F(TalkTextFile, Sections) {
    const std::string six = "@\na\n\nc\n@\nd\n";
    struct Case {
        std::string file;
        int section;
        int pages;
        std::vector<std::string> lines;
    } cases[] = {
        {six, 0, 1, {"a", "", "c"}},
        {six, 1, 0, {}},
        {six, 2, 0, {}},
        {"before\n@ zero\nx\ny\nz\n@ one\np\nq\nr\n", 1, 1, {"p", "q", "r"}},
        {"before\n@\r\nx\r\ny\r\nz\r\n", 0, 1, {"x", "y", "z"}},
        // "\x81\x40" is a full-width space: its trail byte is no section mark.
        {"@\n\x81\x40x\ny\nz\n", 0, 1, {"\x81\x40x", "y", "z"}},
    };
    for (const Case& c : cases) {
        IbentTextData t;
        LoadIbentTextSection(Write(c.file).c_str(), t, c.section);
        EXPECT_EQ(t.pageCount, c.pages) << c.file << " section " << c.section;
        EXPECT_EQ(Lines(t), c.lines) << c.file << " section " << c.section;
    }
}

}  // namespace
