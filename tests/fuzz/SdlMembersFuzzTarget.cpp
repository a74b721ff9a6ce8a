// One fuzz input is data.dat, loaded as the game loads it, but through the
// SDL backend on its dummy drivers, so that images become textures and
// sounds go through the mixer's decoder: the common members, a stage's
// members, and the first members on their own, each sound played, stopped
// and freed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzFolder.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Package.h"
#include "shell/Resources.h"

namespace {

void Decode(const PackageEntry& entry) {
    const int size = static_cast<int>(entry.size);
    if (const int image = CreateGraphFromMem(entry.data, size); image != -1) {
        DrawRotaGraphF(320, 240, 1.0, 0.5, image, TRUE);
        DeleteGraph(image);
    }
    int cells[4];
    if (CreateDivGraphFromMem(entry.data, size, 4, 2, 2, 1, 1, cells) != -1)
        for (int cell : cells) DeleteGraph(cell);
    if (const int sound = LoadSoundMemByMemImage(entry.data, size); sound != -1) {
        PlaySoundMem(sound, DX_PLAYTYPE_BACK);
        PlaySoundMem(sound, DX_PLAYTYPE_LOOP);
        StopSoundMem(sound);
        DeleteSoundMem(sound);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzFolder folder;
    // Kept away from a display the run may have, as the SDL pixel tests are.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    headless::UseSdlBackend();
    ChangeWindowMode(TRUE);
    if (DxLib_Init() != 0) FuzzFault("the SDL backend did not start");
    SetDrawScreen(DX_SCREEN_BACK);
    folder.Write("data.dat", data, size);
    Package package;
    if (package.Open()) {
        LoadCommonResources(package);
        const int stage = static_cast<int>(size % 2);
        LoadStageResources(package, stage);
        int decoded = 0;
        for (const auto& [name, entry] : package.directory)
            if (entry.size <= 0x7FFFFFFF && decoded++ < 4) Decode(entry);
        FreeStageResources(stage);
        ScreenFlip();
    }
    DxLib_End();
    headless::UseHeadlessBackend();
    return 0;
}
