// Sound handles over validated WAV images.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/Backend.h"
#include "platform/DxLib.h"
#include "platform/HandleTable.h"
#include "platform/WavImage.h"

namespace platform {
namespace {

struct Sound {
    int backendId = 0;
    int volume = 255;
    std::string fileName;
};
HandleTable<Sound> sounds;

int AddSound(const std::uint8_t* image, std::size_t size, std::string fileName) {
    WavInfo info = ReadWavInfo(image, size);
    if (!info.valid) return -1;
    int id = ActiveBackend().CreateSound(image, size, info.durationMs);
    if (id <= 0) return -1;
    return sounds.Add({id, 255, std::move(fileName)});
}

}  // namespace

void ResetSounds() { sounds.Clear(); }
bool SoundAlive(int handle) { return sounds.Get(handle) != nullptr; }
int SoundBackendId(int handle) {
    Sound* s = sounds.Get(handle);
    return s ? s->backendId : 0;
}
int SoundVolumeOf(int handle) {
    Sound* s = sounds.Get(handle);
    return s ? s->volume : -1;
}
std::string SoundFileName(int handle) {
    Sound* s = sounds.Get(handle);
    return s ? s->fileName : std::string();
}

}  // namespace platform

using namespace platform;

int LoadSoundMem(const char* fileName, int, int) {
    if (!fileName) return -1;
    std::ifstream in(ResolveGamePath(fileName), std::ios::binary);
    if (!in) return -1;
    std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int handle = AddSound(image.data(), image.size(), fileName);
    ActiveBackend().NoteSound("LoadSoundMem", handle, 0);
    return handle;
}

int LoadSoundMemByMemImage(const void* fileImage, int fileImageSize) {
    if (!fileImage || fileImageSize <= 0) return -1;
    int handle = AddSound(static_cast<const std::uint8_t*>(fileImage),
                          static_cast<std::size_t>(fileImageSize), "");
    ActiveBackend().NoteSound("LoadSoundMemByMemImage", handle, 0);
    return handle;
}

int PlaySoundMem(int soundHandle, int playType, int) {
    Sound* s = sounds.Get(soundHandle);
    if (!s) return -1;
    Backend& backend = ActiveBackend();
    backend.NoteSound("PlaySoundMem", soundHandle, playType);
    backend.PlaySound(s->backendId, playType == DX_PLAYTYPE_LOOP);
    if (playType == DX_PLAYTYPE_NORMAL)
        while (backend.SoundPlaying(s->backendId)) backend.Sleep(5);
    return 0;
}

int StopSoundMem(int soundHandle) {
    Sound* s = sounds.Get(soundHandle);
    if (!s) return -1;
    ActiveBackend().NoteSound("StopSoundMem", soundHandle, 0);
    ActiveBackend().StopSound(s->backendId);
    return 0;
}

int CheckSoundMem(int soundHandle) {
    Sound* s = sounds.Get(soundHandle);
    if (!s) return -1;
    return ActiveBackend().SoundPlaying(s->backendId) ? 1 : 0;
}

int ChangeVolumeSoundMem(int volume, int soundHandle) {
    Sound* s = sounds.Get(soundHandle);
    if (!s) return -1;
    s->volume = std::clamp(volume, 0, 255);
    ActiveBackend().NoteSound("ChangeVolumeSoundMem", soundHandle, s->volume);
    ActiveBackend().SetSoundVolume(s->backendId, s->volume);
    return 0;
}

int DeleteSoundMem(int soundHandle) {
    Sound* s = sounds.Get(soundHandle);
    if (!s) return -1;
    ActiveBackend().NoteSound("DeleteSoundMem", soundHandle, 0);
    ActiveBackend().DestroySound(s->backendId);
    sounds.Remove(soundHandle);
    return 0;
}
