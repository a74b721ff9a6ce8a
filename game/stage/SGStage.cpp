#include "game/stage/SGStage.h"

#include "game/GameGlobals.h"
#include "game/stage/BossBattle.h"
#include "menu/PauseMenu.h"
#include "shell/Input.h"

void SGStage::Step() {
    if (paused && pauseMenu->Run()) {
        paused = 0;
        ClearHoldCount(KeySlotDecide);
        if (pauseMenu->quitToTitle) stageOver = 1;
    }
    if (bossBattle && StepShotBossPhase(*this)) {
        bossBattle = 0;
        roomChange = 1;
        if (finalBossRoom) {
            // The fade reloads this same room behind it; the scene answers after the fade.
            stageOver = 1;
            cleared = 1;
        } else {
            RecordClearedRoom(roomCode);
            PhaseTimer = 0;
            TakeExitAfterIbent();
        }
    }
    if (bossBattle && !paused && !ibentRunning && PhaseTimer != 0 && PhaseTransitionTimer == 0) {
        if (--PhaseTimer == 0) StepBossFlags(true);
    }
}
