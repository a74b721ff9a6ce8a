#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameGlobals.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Input.h"
#include "shell/Resources.h"
#include "shell/ScoreFile.h"
#include "shell/SoundEffect.h"
#include "support/ScoreFileWriter.h"
#include "support/TempGameFolder.h"
#include "support/WavWriter.h"

// Menus on the headless backend in a scratch game folder (Score.dat is
// written there, the title music is a short tone), with every menu image a
// real, distinct handle and keys scripted frame by frame through the shell's
// own hold counters.
class MenuTest : public ::testing::Test {
public:
    void SetUp() override {
        headless::UseHeadlessBackend();
        folder = std::make_unique<TempGameFolder>();
        folder->Write("datas/BGM/title.wav", WavBytes());
        std::memcpy(KeyConfigTable, DefaultKeyConfig, sizeof KeyConfigTable);
        std::memcpy(KeyConfigEdit, DefaultKeyConfig, sizeof KeyConfigEdit);
        std::memset(KeyHoldCount, 0, sizeof KeyHoldCount);
        std::memset(PadHoldCount, 0, sizeof PadHoldCount);
        ClearSoundEffectRequests();
        delete CurrentScoreData;
        CurrentScoreData = new ScoreData;
        InitScoreData(*CurrentScoreData);
        SelectedCharacter = Nanido = SelectedStage = PlayerType = 0;
        Score = 0;

        MenuBackImage = MakeGraph(640, 480);
        TitleImage = MakeGraph(64, 64);
        GlowImage = MakeGraph(48, 48);
        ColorBlack = GetColor(0, 0, 0);
        for (int& h : TextImage) h = MakeGraph(32, 16);
        for (int& h : DigitImage) h = MakeGraph(16, 24);
        headless::ClearRecords();
    }

    // One frame head: these keys down (all others up) and these pad bits on.
    // The sound requests of the frame before are taken, as the shell would.
    static void Frame(std::initializer_list<int> keys = {}, int pad = 0) {
        ClearSoundEffectRequests();
        headless::ReleaseAllKeys();
        for (int key : keys) headless::SetKey(key, true);
        headless::SetPad(pad);
        UpdateKeyHoldCount();
        UpdatePadHoldCount();
    }

    static bool Requested(int effect) { return SoundEffectRequest[effect] == 1; }
    static bool NoSound() {
        for (int r : SoundEffectRequest)
            if (r) return false;
        return true;
    }

    // The save as it is on disk now, "" when there is none.
    std::string ScoreFileBytes() const {
        return folder->Exists("Score.dat") ? folder->Read("Score.dat") : std::string();
    }
    static size_t ScoreOffset(int character, int stage, int difficulty, int rank) {
        return 36 + 4 * ((((character * 7 + stage) * 4 + difficulty) * 5) + rank);
    }

    // The draws of one image handle since the records were last cleared.
    static std::vector<headless::DrawRecord> DrawsOf(int handle) {
        std::vector<headless::DrawRecord> found;
        for (const auto& d : headless::Draws())
            if (d.handle == handle) found.push_back(d);
        return found;
    }

    std::unique_ptr<TempGameFolder> folder;
};
