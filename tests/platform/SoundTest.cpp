#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "MediaFixtures.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"

namespace {

class Sounds : public ::testing::Test {
protected:
    void SetUp() override { headless::UseHeadlessBackend(); }
    int Load(const Bytes& wav) { return LoadSoundMemByMemImage(wav.data(), int(wav.size())); }
};

TEST_F(Sounds, OncePlaysForItsLengthOnTheClock) {
    int s = Load(MakeWav(200));
    ASSERT_GT(s, 0);
    EXPECT_EQ(CheckSoundMem(s), 0);
    ASSERT_EQ(PlaySoundMem(s, DX_PLAYTYPE_BACK), 0);
    EXPECT_EQ(CheckSoundMem(s), 1);
    headless::AdvanceClock(199);
    EXPECT_EQ(CheckSoundMem(s), 1);
    headless::AdvanceClock(1);
    EXPECT_EQ(CheckSoundMem(s), 0);
}

TEST_F(Sounds, LoopPlaysUntilStopped) {
    int s = Load(MakeWav(50));
    PlaySoundMem(s, DX_PLAYTYPE_LOOP);
    headless::AdvanceClock(10000);
    EXPECT_TRUE(headless::IsSoundPlaying(s));
    StopSoundMem(s);
    EXPECT_EQ(CheckSoundMem(s), 0);
}

TEST_F(Sounds, NormalPlayWaitsForTheEnd) {
    int s = Load(MakeWav(100));
    headless::SetClock(1000);
    PlaySoundMem(s, DX_PLAYTYPE_NORMAL);
    EXPECT_GE(GetNowCount(), 1100);
    EXPECT_EQ(CheckSoundMem(s), 0);
}

TEST_F(Sounds, CallsAreRecordedAndVolumeKept) {
    int s = Load(MakeWav(10));
    headless::ClearRecords();
    ChangeVolumeSoundMem(5, s);
    PlaySoundMem(s, DX_PLAYTYPE_BACK);
    StopSoundMem(s);
    EXPECT_EQ(headless::SoundVolume(s), 5);
    const auto& r = headless::Sounds();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].call, "ChangeVolumeSoundMem");
    EXPECT_EQ(r[0].value, 5);
    EXPECT_EQ(r[1].call, "PlaySoundMem");
    EXPECT_EQ(r[1].value, DX_PLAYTYPE_BACK);
    EXPECT_EQ(r[1].handle, s);
    EXPECT_EQ(r[2].call, "StopSoundMem");
    ChangeVolumeSoundMem(300, s);
    EXPECT_EQ(headless::SoundVolume(s), 255);
}

TEST_F(Sounds, BadImagesAndDeadHandles) {
    Bytes wav = MakeWav(20);
    Bytes notRiff = MakeSolidPng(4, 4, 0xFFFFFFFF);
    Bytes headerOnly(wav.begin(), wav.begin() + 20);
    Bytes noData(wav.begin(), wav.begin() + 36);
    for (const Bytes* bad : {&notRiff, &headerOnly, &noData}) EXPECT_EQ(Load(*bad), -1);
    EXPECT_EQ(LoadSoundMemByMemImage(nullptr, 4), -1);

    int s = Load(wav);
    ASSERT_EQ(DeleteSoundMem(s), 0);
    headless::ClearRecords();
    for (int dead : {-1, 0, s}) {
        EXPECT_EQ(PlaySoundMem(dead, DX_PLAYTYPE_BACK), -1);
        EXPECT_EQ(StopSoundMem(dead), -1);
        EXPECT_EQ(CheckSoundMem(dead), -1);
        EXPECT_EQ(ChangeVolumeSoundMem(5, dead), -1);
        EXPECT_EQ(DeleteSoundMem(dead), -1);
    }
    EXPECT_TRUE(headless::Sounds().empty());
}

TEST_F(Sounds, MemoryImageIsCopied) {
    Bytes wav = MakeWav(100);
    int s = Load(wav);
    std::fill(wav.begin(), wav.end(), 0);
    EXPECT_EQ(PlaySoundMem(s, DX_PLAYTYPE_BACK), 0);
    EXPECT_EQ(CheckSoundMem(s), 1);
}

TEST_F(Sounds, FilesAreFoundWithGamePaths) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("kelvorra-sound-" + std::to_string(::getpid()));
    fs::create_directories(dir / "datas" / "BGM");
    Bytes wav = MakeWav(30);
    std::FILE* f = std::fopen((dir / "datas" / "BGM" / "Title.WAV").c_str(), "wb");
    std::fwrite(wav.data(), 1, wav.size(), f);
    std::fclose(f);
    std::string path = (dir / "datas").string() + "\\bgm\\title.wav";
    int s = LoadSoundMem(path.c_str());
    EXPECT_GT(s, 0);
    EXPECT_EQ(headless::FileNameOfSound(s), path);
    EXPECT_EQ(LoadSoundMem((dir / "none.wav").c_str()), -1);
    fs::remove_all(dir);
}

}  // namespace
