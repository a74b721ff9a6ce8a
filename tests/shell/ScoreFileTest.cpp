#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/Headless.h"
#include "shell/Input.h"
#include "shell/ScoreFile.h"
#include "support/ScoreFileWriter.h"
#include "support/TempGameFolder.h"

namespace {

class ScoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::UseHeadlessBackend();
        delete CurrentScoreData;
        CurrentScoreData = new ScoreData;
        InitScoreData(*CurrentScoreData);
    }

    TempGameFolder folder;
};

TEST_F(ScoreFileTest, MissingFileIsWrittenWithTheDefaults) {
    for (int& v : KeyConfigTable) v = 9;
    LoadScoreFile();
    const std::string bytes = folder.Read("Score.dat");
    EXPECT_EQ(bytes, ScoreFileImage().Bytes());
    ASSERT_EQ(bytes.size(), 2304u);
    const int defaults[9] = {1, 3, 2, 0, 5, 4, 11, 12, 7};
    for (int s = 0; s < 9; ++s) {
        EXPECT_EQ(KeyConfigTable[s], defaults[s]);
        EXPECT_EQ(KeyConfigEdit[s], defaults[s]);
    }
    EXPECT_FALSE(folder.Exists("Score.dat.tmp"));
}

TEST_F(ScoreFileTest, FieldsLieAtTheirOffsets) {
    CurrentScoreData->score[1][0][2][4] = 0x12345678;
    CurrentScoreData->stageFlag[3][1] = 0;
    CurrentScoreData->stageFlag[2][6] = 1;
    KeyConfigTable[8] = 15;
    ASSERT_TRUE(SaveScoreFile(*CurrentScoreData));

    const std::string bytes = folder.Read("Score.dat");
    ASSERT_EQ(bytes.size(), 2304u);
    EXPECT_EQ(Int32At(bytes, 652), 0x12345678);
    EXPECT_EQ(Int32At(bytes, 648), 1000);
    EXPECT_EQ(bytes[2298], 0);
    EXPECT_EQ(bytes[2276 + 2 * 7 + 6], 1);
    EXPECT_EQ(Int32At(bytes, 32), 15);

    // And back: a fresh record reads the same values from the file.
    InitScoreData(*CurrentScoreData);
    KeyConfigTable[8] = 7;
    LoadScoreFile();
    EXPECT_EQ(CurrentScoreData->score[1][0][2][4], 0x12345678);
    EXPECT_EQ(CurrentScoreData->stageFlag[3][1], 0);
    EXPECT_EQ(CurrentScoreData->stageFlag[2][6], 1);
    EXPECT_EQ(KeyConfigTable[8], 15);
    EXPECT_EQ(KeyConfigEdit[8], 15);
}

// A short file fills what it reaches; the rest keeps the defaults, also in
// the key configuration, and a value cut off by the end is not taken.
TEST_F(ScoreFileTest, ShortAndLongFiles) {
    ScoreFileImage image;
    for (int s = 0; s < 9; ++s) image.keyConfig[s] = 4 + s;
    for (int i = 0; i < 560; ++i) image.score[i] = 5000 + i;
    for (uint8_t& f : image.stageFlag) f = 1;
    const std::string full = image.Bytes();

    struct Case {
        size_t length;
        int keySlotsFromFile;
        int scoresFromFile;
        int flagsFromFile;
    };
    const Case cases[] = {
        {0, 0, 0, 0},      {3, 0, 0, 0},       {20, 5, 0, 0},       {36, 9, 0, 0},
        {1000, 9, 241, 0}, {1001, 9, 241, 0},  {2280, 9, 560, 4},   {2304, 9, 560, 28},
    };
    const int defaults[9] = {1, 3, 2, 0, 5, 4, 11, 12, 7};
    for (const Case& c : cases) {
        folder.Write("Score.dat", full.substr(0, c.length));
        InitScoreData(*CurrentScoreData);
        for (int& v : KeyConfigTable) v = 0;
        LoadScoreFile();
        const int32_t* scores = &CurrentScoreData->score[0][0][0][0];
        const uint8_t* flags = &CurrentScoreData->stageFlag[0][0];
        for (int s = 0; s < 9; ++s)
            EXPECT_EQ(KeyConfigTable[s], s < c.keySlotsFromFile ? 4 + s : defaults[s]) << c.length << " slot " << s;
        for (int i = 0; i < 560; ++i)
            ASSERT_EQ(scores[i], i < c.scoresFromFile ? 5000 + i : 1000) << c.length << " score " << i;
        for (int i = 0; i < 28; ++i)
            ASSERT_EQ(flags[i], i < c.flagsFromFile ? 1 : (i % 7 < 2 ? 1 : 0)) << c.length << " flag " << i;
        EXPECT_EQ(folder.Read("Score.dat").size(), c.length) << "a present file is not rewritten";
    }

    // A longer file is read in its first 2304 bytes.
    folder.Write("Score.dat", full + std::string(700, '\x7F'));
    LoadScoreFile();
    EXPECT_EQ(CurrentScoreData->score[3][6][3][4], 5000 + 559);
    EXPECT_EQ(CurrentScoreData->stageFlag[3][6], 1);
}

TEST_F(ScoreFileTest, KeyConfigurationOutsideThePadTakesTheDefault) {
    ScoreFileImage image;
    image.keyConfig[0] = 16;
    image.keyConfig[4] = -1;
    image.keyConfig[5] = 99999;
    image.keyConfig[6] = 15;
    folder.Write("Score.dat", image.Bytes());
    LoadScoreFile();
    EXPECT_EQ(KeyConfigTable[0], 1);
    EXPECT_EQ(KeyConfigTable[4], 5);
    EXPECT_EQ(KeyConfigTable[5], 4);
    EXPECT_EQ(KeyConfigTable[6], 15);
    EXPECT_EQ(KeyConfigEdit[4], 5);
}

// A save that cannot be made keeps the old file and says so on the screen
// log: a folder in the temporary file's place (permissions do not stop root),
// or a Score.dat the player marked read-only, which the rename would pass over.
TEST_F(ScoreFileTest, FailedSaveKeepsTheOldFile) {
    struct Blocker {
        const char* what;
        void (*block)();
        void (*unblock)();
    };
    const Blocker blockers[] = {
        {"folder in the way", [] { ASSERT_EQ(mkdir("Score.dat.tmp", 0755), 0); }, [] { rmdir("Score.dat.tmp"); }},
        {"read-only save", [] { ASSERT_EQ(chmod("Score.dat", 0444), 0); }, [] { chmod("Score.dat", 0644); }},
    };
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.what);
        headless::ClearRecords();
        ScoreFileImage old;
        old.score[0] = 4242;
        folder.Write("Score.dat", old.Bytes());
        b.block();

        CurrentScoreData->score[0][0][0][0] = 7;
        EXPECT_FALSE(SaveScoreFile(*CurrentScoreData));
        EXPECT_EQ(folder.Read("Score.dat"), old.Bytes());
        EXPECT_EQ(headless::LogLines().size(), 1u);
        EXPECT_EQ(CurrentScoreData->score[0][0][0][0], 7);

        b.unblock();
        EXPECT_FALSE(folder.Exists("Score.dat.tmp"));
        EXPECT_TRUE(SaveScoreFile(*CurrentScoreData));
        EXPECT_EQ(Int32At(folder.Read("Score.dat"), 36), 7);
    }
}

TEST_F(ScoreFileTest, SomethingOtherThanAFileIsNeitherReadNorReplaced) {
    struct Odd {
        const char* what;
        void (*make)();
        bool (*stillThere)();
    };
    const Odd odds[] = {
        {"a pipe", [] { ASSERT_EQ(mkfifo("Score.dat", 0644), 0); },
         [] {
             struct stat info;
             return lstat("Score.dat", &info) == 0 && S_ISFIFO(info.st_mode);
         }},
        {"a folder", [] { ASSERT_EQ(mkdir("Score.dat", 0755), 0); },
         [] {
             struct stat info;
             return lstat("Score.dat", &info) == 0 && S_ISDIR(info.st_mode);
         }},
    };
    for (const Odd& odd : odds) {
        SCOPED_TRACE(odd.what);
        headless::ClearRecords();
        odd.make();
        LoadScoreFile();  // a pipe would block here if it were opened for reading
        EXPECT_EQ(CurrentScoreData->score[0][0][0][0], 1000);
        EXPECT_EQ(headless::LogLines().size(), 1u);
        EXPECT_FALSE(SaveScoreFile(*CurrentScoreData));
        EXPECT_TRUE(odd.stillThere());
        std::remove("Score.dat");
        rmdir("Score.dat");
    }
}

TEST_F(ScoreFileTest, ALinkedSaveIsReadAndWrittenThroughItsLink) {
    ScoreFileImage old;
    old.score[0] = 4242;
    ASSERT_EQ(mkdir("saves", 0755), 0);
    folder.Write("saves/real.dat", old.Bytes());
    ASSERT_EQ(symlink("saves/real.dat", "Score.dat"), 0);

    LoadScoreFile();
    EXPECT_EQ(CurrentScoreData->score[0][0][0][0], 4242);
    CurrentScoreData->score[0][0][0][0] = 7;
    EXPECT_TRUE(SaveScoreFile(*CurrentScoreData));

    struct stat info;
    ASSERT_EQ(lstat("Score.dat", &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(Int32At(folder.Read("saves/real.dat"), 36), 7);
    EXPECT_FALSE(folder.Exists("saves/real.dat.tmp"));
    EXPECT_FALSE(folder.Exists("Score.dat.tmp"));

    // A link to nothing yet: the first start makes the file it names.
    std::remove("Score.dat");
    std::remove("saves/real.dat");
    ASSERT_EQ(symlink("saves/real.dat", "Score.dat"), 0);
    LoadScoreFile();
    EXPECT_EQ(folder.Read("saves/real.dat").size(), std::size_t(ScoreFileSize));
    ASSERT_EQ(lstat("Score.dat", &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

}  // namespace
