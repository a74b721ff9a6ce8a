#include "shell/SoundEffect.h"

#include "platform/DxLib.h"

int SoundEffectRequest[SoundEffectCount];
int SoundEffectHandle[SoundEffectCount];

// On the library's 0-255 scale: the effects play quietly under the music.
constexpr int SoundEffectVolume = 5;

void PlaySoundEffects() {
    for (int i = 0; i < SoundEffectCount; ++i) {
        if (SoundEffectRequest[i] != 1) continue;
        const int handle = SoundEffectHandle[i];
        if (CheckSoundMem(handle) != 0) StopSoundMem(handle);
        SoundEffectRequest[i] = 0;
        ChangeVolumeSoundMem(SoundEffectVolume, handle);
        PlaySoundMem(handle, DX_PLAYTYPE_BACK);
    }
}

void ClearSoundEffectRequests() {
    for (int& request : SoundEffectRequest) request = 0;
}
