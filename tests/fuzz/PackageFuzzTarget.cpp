// One fuzz input is data.dat: the archive is opened, its directory walked
// and looked up, its first members decoded as an image, a sheet and a
// sound, and a stage's members loaded. Every member must lie inside the
// mapped file.
#include <cstddef>
#include <cstdint>

#include "FuzzFolder.h"
#include "platform/DxLib.h"
#include "shell/Package.h"
#include "shell/Resources.h"

namespace {

void Decode(const PackageEntry& entry) {
    const int size = static_cast<int>(entry.size);
    if (const int image = CreateGraphFromMem(entry.data, size); image != -1) DeleteGraph(image);
    int cells[4];
    if (CreateDivGraphFromMem(entry.data, size, 4, 2, 2, 1, 1, cells) != -1)
        for (int cell : cells) DeleteGraph(cell);
    if (const int sound = LoadSoundMemByMemImage(entry.data, size); sound != -1) DeleteSoundMem(sound);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzFolder folder;
    folder.Write("data.dat", data, size);
    Package package;
    if (!package.Open()) {
        if (!package.directory.empty()) FuzzFault("a failed open kept members");
        return 0;
    }
    const uint8_t* begin = package.file.view;
    const uint8_t* end = begin + package.file.size;
    int decoded = 0;
    unsigned sum = 0;
    for (const auto& [name, entry] : package.directory) {
        if (entry.data < begin || entry.data >= end || entry.size >= size_t(end - entry.data))  // the flag too
            FuzzFault("a member reaches past the archive");
        for (uint32_t i = 0; i < entry.size; ++i) sum += entry.data[i];
        sum += entry.flag;
        PackageEntry found;
        if (!package.GetEntry(name.c_str(), found) || found.data != entry.data || found.size != entry.size)
            FuzzFault("a listed member is not found");
        if (entry.size <= 0x7FFFFFFF && decoded++ < 4) Decode(entry);
    }
    PackageEntry untouched{};
    untouched.size = sum;
    if (package.directory.count("") == 0 && (package.GetEntry("", untouched) || untouched.size != sum))
        FuzzFault("a missing member was found");
    // And as the game loads it: every member of a stage by its name, cut into its cells.
    const int stage = static_cast<int>(size % 2);
    LoadStageResources(package, stage);
    FreeStageResources(stage);
    return 0;
}
