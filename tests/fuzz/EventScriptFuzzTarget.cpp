// One fuzz input is an event script, run as the game runs one: inside a
// story play of the first stage, with the game's own bound functions and
// its own step limit, through its start, a few frames and its end.
#include <cstddef>
#include <cstdint>

#include "FuzzFolder.h"
#include "event/IbentScript.h"
#include "game/GameGlobals.h"
#include "game/scene/Game_Body.h"
#include "shell/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    const FuzzFolder folder;
    if (!ready) {
        LoadStartupData();
        ready = true;
    }
    folder.Write("datas/script/IBentScript1_0_01.nut", data, size);
    SelectedStage = 0;
    SelectedCharacter = static_cast<int>(size % 3);
    Nanido = static_cast<int>(size / 3 % 4);
    Game_Body body;
    body.Run();
    {
        IbentScript script(1, 0, 1);
        script.CallIbentStart();
        for (int frame = 0; frame < 4; ++frame) {
            script.CallIbent(frame, frame / 2);
            body.Run();
        }
        script.CallIbentEnd();
    }
    body.Run();
    if (OpenIbentMachines() != 0) FuzzFault("a script machine was left open");
    return 0;
}
