#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Package.h"
#include "shell/Resources.h"
#include "shell/ScoreFile.h"
#include "shell/SoundEffect.h"
#include "support/ArchiveWriter.h"
#include "support/TempGameFolder.h"

namespace {

struct Run {
    int* first;
    int count;
};

// Every handle the common list fills, sheet cells one by one.
std::vector<int*> CommonHandles() {
    std::vector<int*> handles = {&MenuBackImage, &TitleImage, &ArrowImage, &BomImage, &GlowImage};
    const Run runs[] = {{TextImage, 40},        {DigitImage, 10},      {StatusImage, 8},   {EnemyHPGaugeImage, 2},
                        {MagicCircleImage, 8},  {FukidasiImage, 6},    {ItemImage, 7},     {IceBulletImage, 2},
                        {LazerImage, 2},        {LazerSourceImage, 2}, {CharacterSheet[0], 128}};
    for (const Run& run : runs)
        for (int i = 0; i < run.count; ++i) handles.push_back(run.first + i);
    const int bulletCells[20] = {5, 6, 9, 5, 10, 5, 5, 9, 10, 5, 8, 8, 6, 10, 5, 0, 9, 3, 0, 0};
    for (int row = 0; row < 20; ++row)
        for (int i = 0; i < bulletCells[row]; ++i) handles.push_back(&BulletImage[row][i]);
    return handles;
}

struct StageTable {
    int* first;
    int count;
};
const StageTable StageTables[] = {
    {ZakoSheet[0], 48},     {YureiSheet, 2},        {BossSheet[0], 288},   {IbentObjectSheet[0], 64},
    {SpellCardImage[0], 40}, {MapOverviewImage, 25}, {TileImage[0], 60},    {DecorImage, 6},
    {StageEffectImage, 8},
};

void ClearStageTables() {
    for (const StageTable& t : StageTables) std::memset(t.first, 0, sizeof(int) * t.count);
}

int ValidStageHandles() {
    int valid = 0;
    for (const StageTable& t : StageTables)
        for (int i = 0; i < t.count; ++i) valid += headless::IsImageHandle(t.first[i]);
    return valid;
}

void ExpectCellSize(int handle, int width, int height, const char* what) {
    int w = 0, h = 0;
    ASSERT_EQ(GetGraphSize(handle, &w, &h), 0) << what;
    EXPECT_EQ(w, width) << what;
    EXPECT_EQ(h, height) << what;
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::UseHeadlessBackend();
        for (int* h : CommonHandles()) *h = 0;
        for (int& h : SoundEffectHandle) h = 0;
        ClearStageTables();
    }

    void UseGeneratedArchive() { folder.CopyIn(KELVORRA_GAME_DATA "/data.dat", "data.dat"); }

    TempGameFolder folder;
};

TEST_F(ResourcesTest, GeneratedArchiveFillsEveryCommonHandle) {
    UseGeneratedArchive();
    SoundEffectRequest[SeCursor] = 1;
    LoadStartupData();
    EXPECT_TRUE(headless::Boxes().empty());
    EXPECT_EQ(SoundEffectRequest[SeCursor], 0);
    EXPECT_EQ(folder.Read("Score.dat").size(), 2304u);
    ASSERT_NE(CurrentScoreData, nullptr);
    EXPECT_EQ(CurrentScoreData->score[2][1][3][4], 1000);

    for (int* h : CommonHandles()) ASSERT_TRUE(headless::IsImageHandle(*h)) << "common handle " << (h - &MenuBackImage);
    EXPECT_NE(TextImage[0], TextImage[20]);
    for (int i = 0; i < SoundEffectCount; ++i)
        EXPECT_EQ(headless::IsSoundHandle(SoundEffectHandle[i]), i != SeUnused) << "sound " << i;
    EXPECT_EQ(SoundEffectHandle[SeUnused], 0);
    // Rows 15, 18 and 19 and the cells past each row's sheet are left alone.
    for (int c = 0; c < 10; ++c) EXPECT_EQ(BulletImage[15][c] | BulletImage[18][c] | BulletImage[19][c], 0);
    EXPECT_EQ(BulletImage[0][5], 0);
    EXPECT_EQ(BulletImage[17][3], 0);
    for (int f : {0, 1, 2}) EXPECT_GT(FontHandle[f], 0);
    EXPECT_EQ(FontHandle[3], FontHandle[1]);
    EXPECT_EQ(FontHandle[4], FontHandle[2]);
    EXPECT_EQ(ColorWhite, GetColor(255, 255, 255));
    EXPECT_EQ(ColorRed, GetColor(255, 0, 0));

    // The generated sheets cut into the cells the game draws with.
    ExpectCellSize(DigitImage[9], 16, 24, "digit");
    ExpectCellSize(CharacterSheet[0][31], 48, 48, "story character");
    ExpectCellSize(CharacterSheet[3][0], 64, 64, "shot-game character");
    ExpectCellSize(MagicCircleImage[7], 64, 64, "magic circle");
    ExpectCellSize(LazerImage[1], 30, 460, "laser");
    ExpectCellSize(LazerSourceImage[1], 70, 70, "laser source");
    ExpectCellSize(BulletImage[0][4], 76, 76, "shot kind 0");
    ExpectCellSize(BulletImage[3][0], 19, 34, "shot kind 3");
    ExpectCellSize(BulletImage[11][7], 35, 32, "shot kind 11");
    ExpectCellSize(BulletImage[16][8], 38, 38, "shot kind 16");
}

TEST_F(ResourcesTest, MissingArchiveLeavesEveryHandleAtMinusOne) {
    LoadStartupData();
    ASSERT_EQ(headless::Boxes().size(), 1u + CommonMemberCount);
    for (int* h : CommonHandles()) ASSERT_EQ(*h, -1);
    for (int i = 0; i < SoundEffectCount; ++i) EXPECT_EQ(SoundEffectHandle[i], i == SeUnused ? 0 : -1);
    EXPECT_TRUE(folder.Exists("Score.dat"));
}

// A member the library cannot decode gets -1 and no box; a sheet gets -1 in
// every cell, so no handle of an earlier load stays behind.
TEST_F(ResourcesTest, UndecodableMembersGiveMinusOne) {
    folder.Write("data.dat", ArchiveBytes({{"data/menu/menu.png", "not a picture"},
                                           {"data/text/number.png", "not a sheet"},
                                           {"data/SE/select.wav", "not a sound"}}));
    for (int& h : DigitImage) h = 12345;
    Package package;
    LoadCommonResources(package);
    EXPECT_EQ(headless::Boxes().size(), CommonMemberCount - 3u);
    EXPECT_EQ(MenuBackImage, -1);
    for (int h : DigitImage) EXPECT_EQ(h, -1);
    EXPECT_EQ(SoundEffectHandle[SeSelect], -1);
}

TEST_F(ResourcesTest, StageListsFillOnlyTheirOwnCells) {
    UseGeneratedArchive();
    for (int stage : {0, 1}) {
        SCOPED_TRACE(stage);
        ClearStageTables();
        headless::ClearRecords();
        {
            Package package;
            LoadStageResources(package, stage);
        }
        EXPECT_TRUE(headless::Boxes().empty());
        EXPECT_EQ(ValidStageHandles(), stage == 0 ? 268 : 451);
        for (const auto& row : ZakoSheet)
            for (int cell : row) EXPECT_TRUE(headless::IsImageHandle(cell));
        ExpectCellSize(ZakoSheet[3][11], 48, 48, "zako");
        ExpectCellSize(BossSheet[0][31], 64, 64, "boss");
        ExpectCellSize(MapOverviewImage[24], 40, 40, "map overview");
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(headless::IsImageHandle(IbentObjectSheet[1][i]));
        EXPECT_EQ(IbentObjectSheet[1][4], 0);
        if (stage == 0) {
            ExpectCellSize(IbentObjectSheet[0][31], 32, 32, "event actor");
            EXPECT_EQ(SpellCardImage[1][3], 0);
            EXPECT_EQ(StageEffectImage[3], 0);
            for (int c = 3; c < 30; ++c) EXPECT_EQ(TileImage[0][c] | TileImage[1][c], 0);
            for (int d = 3; d < 6; ++d) EXPECT_EQ(DecorImage[d], 0);
            for (int row = 4; row < 9; ++row) EXPECT_EQ(BossSheet[row][0], 0);
            EXPECT_EQ(YureiSheet[0], 0);
        } else {
            ExpectCellSize(IbentObjectSheet[0][31], 64, 64, "event boss");
            ExpectCellSize(BossSheet[8][31], 48, 48, "small boss");
            ExpectCellSize(YureiSheet[1], 32, 32, "ghost");
            EXPECT_NE(BossSheet[1][0], BossSheet[2][0]);  // the same member, decoded twice
            EXPECT_TRUE(headless::IsImageHandle(TileImage[0][24]));
            EXPECT_EQ(TileImage[0][25], 0);
            EXPECT_TRUE(headless::IsImageHandle(TileImage[1][3]));
            EXPECT_EQ(SpellCardImage[3][3], 0);
            for (int e = 4; e < 8; ++e) EXPECT_EQ(StageEffectImage[e], 0);
            EXPECT_EQ(DecorImage[3] | DecorImage[4], 0);
            EXPECT_TRUE(headless::IsImageHandle(DecorImage[5]));
        }
    }
}

TEST_F(ResourcesTest, FreeingAStageDeletesOnlyItsOwnHandles) {
    UseGeneratedArchive();
    LoadStartupData();
    {
        Package package;
        LoadStageResources(package, 1);
    }
    ASSERT_EQ(ValidStageHandles(), 451);
    FreeStageResources(0);  // not the stage that was loaded: its cells only
    EXPECT_GT(ValidStageHandles(), 0);
    FreeStageResources(7);
    {
        Package package;
        LoadStageResources(package, 1);
    }
    FreeStageResources(1);
    EXPECT_EQ(ValidStageHandles(), 0);
    for (int* h : CommonHandles()) ASSERT_TRUE(headless::IsImageHandle(*h));

    // Any other stage loads nothing, though the archive is opened.
    headless::ClearRecords();
    ClearStageTables();
    {
        Package package;
        LoadStageResources(package, 2);
    }
    EXPECT_EQ(ValidStageHandles(), 0);
    EXPECT_TRUE(headless::Boxes().empty());
}

}  // namespace
