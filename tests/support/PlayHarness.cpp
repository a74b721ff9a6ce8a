#include "support/PlayHarness.h"

#include <cstdlib>
#include <filesystem>

#include "game/GameGlobals.h"
#include "game/scene/ShotGame_Body.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Input.h"
#include "shell/Resources.h"
#include "shell/SoundEffect.h"

PlayHarness::PlayHarness(const PlaySetup& s) : setup(s) {
    headless::UseHeadlessBackend();
    if (!setup.gameData.empty()) {
        const std::filesystem::path from(setup.gameData);
        if (std::filesystem::exists(from / "data.dat")) folder.CopyIn(from / "data.dat", "data.dat");
        if (std::filesystem::exists(from / "datas")) folder.CopyIn(from / "datas", "datas");
    }
}

PlayHarness::~PlayHarness() { body.reset(); }

void PlayHarness::Start() {
    LoadStartupData();
    for (int& count : KeyHoldCount) count = 0;
    for (int& count : PadHoldCount) count = 0;
    SelectedStage = setup.stage;
    SelectedCharacter = setup.character;
    Nanido = setup.difficulty;
    if (SelectedCharacter == 3)
        body = std::make_unique<ShotGame_Body>();
    else
        body = std::make_unique<Game_Body>();
    srand(setup.seed);
    headless::ClearRecords();
}

char PlayHarness::Frame(const PlayInput& input) {
    headless::ReleaseAllKeys();
    for (int key : input.keys) headless::SetKey(key, true);
    headless::SetPad(input.pad);
    ClearDrawScreen();
    UpdateKeyHoldCount();
    UpdatePadHoldCount();
    const char letter = body->Run();
    PlaySoundEffects();
    ScreenFlip();
    ++framesRun;
    return letter;
}

char PlayHarness::Run(int frames, const std::function<PlayInput(int frame)>& input) {
    for (int i = 0; i < frames; ++i) {
        const char letter = Frame(input ? input(framesRun) : PlayInput{});
        if (letter != ' ') return letter;
    }
    return ' ';
}

int PlayHarness::FinishEvent() {
    int frames = 0;
    // An event whose square holds the player starts in the trigger check of the next frame.
    if (!body->stage->ibentRunning) {
        Frame();
        ++frames;
    }
    // The skip key counts once the entry fade is over and the page has run a few frames.
    while (body->stage->ibentRunning && frames < 1000) {
        Frame(PlayInput{.pad = frames % 2 == 0 ? PadSkip : 0});
        ++frames;
    }
    return frames;
}
