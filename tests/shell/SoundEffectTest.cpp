#include <gtest/gtest.h>

#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/SoundEffect.h"
#include "support/WavWriter.h"

namespace {

std::vector<std::string> CallsFor(int handle) {
    std::vector<std::string> calls;
    for (const auto& record : headless::Sounds())
        if (record.handle == handle && record.call != "CheckSoundMem")
            calls.push_back(record.call + " " + std::to_string(record.value));
    return calls;
}

TEST(SoundEffectTest, RequestsStartEachEffectOnceFromTheStart) {
    headless::UseHeadlessBackend();
    const std::string wav = WavBytes();
    const int shot = LoadSoundMemByMemImage(wav.data(), static_cast<int>(wav.size()));
    ASSERT_TRUE(headless::IsSoundHandle(shot));
    SoundEffectHandle[SeEnemyShot] = shot;
    SoundEffectHandle[SeUnused] = 0;
    headless::ClearRecords();

    // Three requests in one frame, and one for the effect that has no sound.
    SoundEffectRequest[SeEnemyShot] = 1;
    SoundEffectRequest[SeEnemyShot] = 1;
    SoundEffectRequest[SeEnemyShot] = 1;
    SoundEffectRequest[SeUnused] = 1;
    PlaySoundEffects();
    for (int request : SoundEffectRequest) EXPECT_EQ(request, 0);
    EXPECT_EQ(CallsFor(shot), (std::vector<std::string>{"ChangeVolumeSoundMem 5", "PlaySoundMem 1"}));
    EXPECT_TRUE(headless::IsSoundPlaying(shot));
    EXPECT_EQ(headless::SoundVolume(shot), 5);

    // Requested again while it sounds: cut off and started again.
    headless::ClearRecords();
    SoundEffectRequest[SeEnemyShot] = 1;
    PlaySoundEffects();
    EXPECT_EQ(CallsFor(shot),
              (std::vector<std::string>{"StopSoundMem 0", "ChangeVolumeSoundMem 5", "PlaySoundMem 1"}));

    // No request, no call.
    headless::ClearRecords();
    PlaySoundEffects();
    EXPECT_TRUE(CallsFor(shot).empty());
}

}  // namespace
