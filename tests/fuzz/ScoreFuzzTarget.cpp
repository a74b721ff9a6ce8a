// One fuzz input is Score.dat, of any length. What it loads must be a usable
// record, and saving it then loading the save must give the same record.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzFolder.h"
#include "shell/Input.h"
#include "shell/ScoreFile.h"

namespace {

struct Loaded {
    int keys[KeySlotCount];
    ScoreData record;
};

Loaded Load() {
    InitScoreData(*CurrentScoreData);
    LoadScoreFile();
    Loaded loaded;
    std::memcpy(loaded.keys, KeyConfigTable, sizeof loaded.keys);
    loaded.record = *CurrentScoreData;
    for (int s = 0; s < KeySlotCount; ++s)
        if (KeyConfigTable[s] < 0 || KeyConfigTable[s] >= PadInputCount || KeyConfigEdit[s] != KeyConfigTable[s])
            FuzzFault("a key slot holds no pad input");
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const FuzzFolder folder;
    if (CurrentScoreData == nullptr) CurrentScoreData = new ScoreData;
    folder.Write("Score.dat", data, size);
    const Loaded first = Load();
    if (!SaveScoreFile(*CurrentScoreData)) FuzzFault("the record could not be saved");
    const Loaded again = Load();
    if (std::memcmp(&first, &again, sizeof first) != 0) FuzzFault("the saved record reads back different");
    return 0;
}
