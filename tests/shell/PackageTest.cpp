#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Package.h"
#include "support/ArchiveWriter.h"
#include "support/TempGameFolder.h"

namespace {

// "ファイルオープンに失敗しました。", "フォーマットが違います",
// "パッケージファイル内に指定のファイルがありません"
const std::string OpenFailed =
    "\x83t\x83@\x83\x43\x83\x8B\x83I\x81[\x83v\x83\x93\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";
const std::string WrongFormat = "\x83t\x83H\x81[\x83}\x83\x62\x83g\x82\xAA\x88\xE1\x82\xA2\x82\xDC\x82\xB7";
const std::string MissingMember =
    "\x83p\x83\x62\x83P\x81[\x83W\x83t\x83@\x83\x43\x83\x8B\x93\xE0\x82\xC9\x8Ew\x92\xE8\x82\xCC\x83t\x83@\x83\x43"
    "\x83\x8B\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";

class PackageTest : public ::testing::Test {
protected:
    void SetUp() override { headless::UseHeadlessBackend(); }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : headless::Boxes()) texts.push_back(box.text);
        return texts;
    }

    // Opens data.dat with these bytes and answers the member names found.
    std::vector<std::string> OpenAndList(const std::string& bytes, bool* opened = nullptr) {
        folder.Write("data.dat", bytes);
        Package package;
        const bool ok = package.Open();
        if (opened) *opened = ok;
        std::vector<std::string> names;
        for (const auto& [name, entry] : package.directory) names.push_back(name);
        return names;
    }

    TempGameFolder folder;
};

TEST_F(PackageTest, HandsOutMembersByExactName) {
    folder.Write("data.dat", ArchiveBytes({{"data/SE/select.wav", "first", 7},
                                           {"data/menu/menu.png", "menu bytes", 1},
                                           {"data/SE/select.wav", "second"}}));
    Package package;
    ASSERT_TRUE(package.Open());

    PackageEntry entry{};
    ASSERT_TRUE(package.GetEntry("data/menu/menu.png", entry));
    EXPECT_STREQ(entry.name, "data/menu/menu.png");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry.data), entry.size), "menu bytes");
    EXPECT_EQ(entry.flag, 1);

    // The first record of a name wins.
    ASSERT_TRUE(package.GetEntry("data/SE/select.wav", entry));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry.data), entry.size), "first");
    EXPECT_TRUE(headless::Boxes().empty());

    // Letter case counts; a failed lookup leaves the entry as it was.
    PackageEntry untouched{};
    std::strcpy(untouched.name, "before");
    EXPECT_FALSE(package.GetEntry("data/SE/Select.wav", untouched));
    EXPECT_STREQ(untouched.name, "before");
    ASSERT_EQ(headless::Boxes().size(), 1u);
    EXPECT_EQ(headless::Boxes()[0].text, MissingMember);
    EXPECT_EQ(headless::Boxes()[0].type, MB_ICONWARNING | MB_OK);
}

TEST_F(PackageTest, SignatureIsTheEmptyString) {
    std::string bytes = ArchiveBytes({{"a", "x"}});
    for (int i = 1; i < 32; ++i) bytes[i] = 'Z';  // only the first byte is examined
    EXPECT_EQ(OpenAndList(bytes), std::vector<std::string>{"a"});
    EXPECT_TRUE(headless::Boxes().empty());

    bool opened = true;
    EXPECT_TRUE(OpenAndList(ArchiveBytes({{"a", "x"}}, 'D'), &opened).empty());
    EXPECT_FALSE(opened);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{WrongFormat});
    EXPECT_TRUE(headless::Boxes()[0].caption.empty());
}

TEST_F(PackageTest, MissingArchiveShowsTheOpenBoxThenOneBoxPerLookup) {
    Package package;
    EXPECT_FALSE(package.Open());
    PackageEntry entry{};
    EXPECT_FALSE(package.GetEntry("data/menu/menu.png", entry));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{OpenFailed, MissingMember}));
    EXPECT_EQ(headless::Boxes()[0].caption, "data.dat");
}

TEST_F(PackageTest, ReadOnlyArchiveLoads) {
    folder.Write("data.dat", ArchiveBytes({{"a", "x"}}));
    chmod("data.dat", 0444);
    Package package;
    EXPECT_TRUE(package.Open());
    EXPECT_EQ(package.directory.size(), 1u);
}

// Damaged archives: the walk keeps the records before the first one that does
// not fit and never reads past the file (the sanitizer build checks that).
TEST_F(PackageTest, DamagedArchivesKeepTheRecordsBeforeTheDamage) {
    const std::string good = ArchiveRecord({"good", "1234"});
    std::string hugeSize = ArchiveRecord({"huge", "abcd"});
    hugeSize[260] = hugeSize[261] = hugeSize[262] = hugeSize[263] = '\xFF';
    const std::string truncated = ArchiveRecord({"cut", "0123456789"});

    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> kept;
        bool opened;
    };
    const Case cases[] = {
        {"count past the records", ArchiveHeader(5) + good, {"good"}, true},
        {"count near the limit", ArchiveHeader(0xFFFFFFFFu) + good, {"good"}, true},
        {"last record cut short", ArchiveHeader(2) + good + truncated.substr(0, truncated.size() - 3), {"good"}, true},
        {"flag byte missing", ArchiveHeader(2) + good + truncated.substr(0, truncated.size() - 1), {"good"}, true},
        {"size past the end", ArchiveHeader(2) + good + hugeSize, {"good"}, true},
        {"name without NUL", ArchiveHeader(2) + good + ArchiveRecordWithNameField(std::string(260, 'n'), "x"),
         {"good"}, true},
        {"header cut short", std::string(20, '\0'), {}, false},
        {"empty file", "", {}, false},
        {"count of zero", ArchiveHeader(0), {}, true},
    };
    for (const Case& c : cases) {
        headless::ClearRecords();
        bool opened = !c.opened;
        EXPECT_EQ(OpenAndList(c.bytes, &opened), c.kept) << c.what;
        EXPECT_EQ(opened, c.opened) << c.what;
    }
}

TEST_F(PackageTest, MembersStayReadableUntilThePackageGoes) {
    folder.Write("data.dat", ArchiveBytes({{"a", std::string(5000, 'q')}, {"b", "tail"}}));
    Package package;
    ASSERT_TRUE(package.Open());
    PackageEntry entry{};
    ASSERT_TRUE(package.GetEntry("b", entry));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry.data), entry.size), "tail");
    EXPECT_GE(package.file.size, 5000u);
}

TEST_F(PackageTest, OpeningAgainReadsTheNewArchiveOnly) {
    folder.Write("data.dat", ArchiveBytes({{"old", "old bytes"}}));
    Package package;
    ASSERT_TRUE(package.Open());
    folder.Write("data.dat", ArchiveBytes({{"new", "new bytes"}}));
    ASSERT_TRUE(package.Open());
    PackageEntry entry{};
    EXPECT_FALSE(package.GetEntry("old", entry));
    ASSERT_TRUE(package.GetEntry("new", entry));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry.data), entry.size), "new bytes");
}

}  // namespace
