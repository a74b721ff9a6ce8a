#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/scene/Game_Body.h"
#include "game/stage/Stage.h"
#include "game/task/PlayPools.h"
#include "support/TempGameFolder.h"

// A story game (or, for the fourth character, a shot game) on the headless backend, in a temporary game folder, run frame
// by frame as the frame loop runs it: the input counters, the scene's Run,
// the sound effects, the flip.
//
//   PlayHarness play({.stage = 0, .character = 1, .gameData = KELVORRA_GAME_DATA});
//   play.Start();
//   char letter = play.Run(120, [](int frame) { return PlayInput{.pad = PadRight}; });
struct PlaySetup {
    int stage = 0;
    int character = 0;
    int difficulty = 0;
    // A built game-data folder whose data.dat and datas/ are copied in;
    // empty: the test writes the files it needs before Start.
    std::string gameData;
    unsigned seed = 1;
};

struct PlayInput {
    int pad = 0;                 // pad-1 bits
    std::vector<int> keys = {};  // key codes held
};

class PlayHarness {
public:
    explicit PlayHarness(const PlaySetup& setup);
    ~PlayHarness();

    // Builds the Game_Body (a ShotGame_Body for character 3): the selection globals, the handle tables when
    // there is a data.dat, the stage and its start room.
    void Start();

    // Runs up to `frames` frames and stops early at the first letter other
    // than ' ', which it answers (' ' when play goes on).
    char Run(int frames, const std::function<PlayInput(int frame)>& input = {});
    char Frame(const PlayInput& input = {});
    // Skips the running event, or the one the next frame starts, as a player
    // tapping the skip key would; answers the frames it took.
    int FinishEvent();

    Game_Body& Body() { return *body; }
    Stage& StageNow() { return *body->stage; }
    const TempGameFolder& Folder() const { return folder; }
    int FramesRun() const { return framesRun; }

    // The members of a pool in list order, as T.
    template <class T = CMover>
    static std::vector<T*> Members(TaskPool* pool) {
        std::vector<T*> out;
        ForEachTask<T>(pool, [&](T* t) { out.push_back(t); });
        return out;
    }

private:
    PlaySetup setup;
    TempGameFolder folder;
    std::unique_ptr<Game_Body> body;
    int framesRun = 0;
};

// Pad bits of the default key configuration.
constexpr int PadDown = 1 << 0, PadLeft = 1 << 1, PadRight = 1 << 2, PadUp = 1 << 3;
constexpr int PadBomb = 1 << 4, PadDecide = 1 << 5, PadSkip = 1 << 7, PadSlow = 1 << 11, PadPause = 1 << 12;
