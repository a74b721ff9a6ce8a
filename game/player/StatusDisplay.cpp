// The player's status over the play picture, and the mini-map of the third
// character. The draw also grants the extra lives the score earns.
#include <algorithm>

#include "game/GameGlobals.h"
#include "game/player/MyShip.h"
#include "game/task/PlayPools.h"
#include "platform/DxLib.h"
#include "shell/Input.h"
#include "shell/Resources.h"

namespace {

constexpr double BarWidth = 132.3;
constexpr int FramesPerMinute = 3600;
constexpr int FramesPerSecond = 60;
// A story phase lasts 1200 frames per magic circle.
constexpr int FramesPerCircle = 1200;
constexpr int ExtendLimit = 4;

// A bar over (20, top) to (20 + w, top + 15). A value below zero (the jump
// gauge after a long jump) shows an empty bar, not a mirrored one.
void DrawBar(int image, float top, double fraction) {
    const float w = static_cast<float>(std::clamp(fraction * BarWidth, 0.0, BarWidth));
    DrawModiGraphF(20, top, 20 + w, top, 20 + w, top + 15, 20, top + 15, image, TRUE);
}

void DrawClock(int x, int y, const char* format, int frames) {
    DrawFormatStringToHandle(x, y, ColorWhite, FontHandle[1], format, frames / FramesPerMinute,
                             frames % FramesPerMinute / FramesPerSecond);
}

bool ScoreEarnsLife() {
    static const int storyBase[ExtendLimit] = {50000, 80000, 150000, 9999999};
    static const int shotBase[ExtendLimit] = {100000, 200000, 270000, 9999999};
    if (ExtendCount < 0 || ExtendCount >= ExtendLimit) return false;
    if (ShotMode) return Score > shotBase[ExtendCount] * (Nanido + 1);
    return Score > storyBase[ExtendCount] * (1 + 0.25 * Nanido);
}

// The mini-map shows 1200 world pixels in 100, so the room's far edges
// fall a little outside its square.
double MapPixels(double world) { return world * 100 / 1200; }

}  // namespace

void MyShip::DrawStatus() {
    if (index < 0) return;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
    DrawGraph(0, 0, StatusImage[0], TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawBar(lives > 0 ? StatusImage[2] : StatusImage[1], 10, hp / PlayerMaxHP);
    DrawBar(StatusImage[3], 30, jumpGauge / 1000);
    if (SelectedCharacter == 2) DrawMiniMap();

    if (SelectedCharacter == 3) {
        DrawFormatStringToHandle(15, 45, ColorWhite, FontHandle[1], "IcePower %3d", static_cast<int>(iceShown));
    } else {
        DrawFormatStringToHandle(15, 45, ColorWhite, FontHandle[1], "Bom");
        for (int i = 0; i < bom; ++i) DrawRotaGraphF(75.0f + 15 * i, 55, 1, 0, StatusImage[6], TRUE);
    }
    DrawFormatStringToHandle(15, 60, ColorWhite, FontHandle[1], "Player");
    for (int i = 0; i < lives; ++i) DrawRotaGraphF(75.0f + 15 * i, 70, 1, 0, StatusImage[7], TRUE);

    DrawFormatStringToHandle(390, 450, ColorWhite, FontHandle[2], "SCORE");
    DrawFormatStringToHandle(485, 450, ColorWhite, FontHandle[2], "%08d", Score);
    DrawFormatStringToHandle(160, 10, ColorWhite, FontHandle[1], "GRAZE %7d", GrazeCount);
    if (PhaseTimer != 0) {
        // The clear time to beat is half the phase.
        DrawClock(160, 30, "CLEAR TIME %2d:%02d", PhaseTimeLimit / 2);
        DrawClock(160, 50, "TIME       %2d:%02d", PhaseTimeLimit - PhaseTimer);
        if (!ShotMode)
            DrawFormatStringToHandle(450, 0, ColorWhite, FontHandle[1],
                                     "\x8E\x63\x82\xE8\x82\xCC\x96\x82\x95\xFB\x90\x77\x82\xCC\x90\x94 %2d/%2d",
                                     FlagsTouched, PhaseTimeLimit / FramesPerCircle);
    }

    // One life per drawn frame, so a score past two marks pays over two frames.
    if (ScoreEarnsLife()) {
        ExtendCount += 1;
        lives += 1;
    }
}

void MyShip::DrawMiniMap() {
    if (!IbentMode && CheckStatePad(KeyConfigTable[KeySlotSkip]) == 1) {
        mapMode = static_cast<int16_t>(mapMode + 1 >= 2 ? 0 : mapMode + 1);
        SavedMapMode = mapMode;
    }
    if (mapMode != 0) return;
    const int cell = CurrentRoomColumn * 5 + CurrentRoomRow;
    if (cell >= 0 && cell < 25) DrawModiGraphF(500, 100, 600, 100, 600, 200, 500, 200, MapOverviewImage[cell], TRUE);
    const double px = MapPixels(x + CameraX), py = MapPixels(y + CameraY);
    DrawBox(static_cast<int>(500 + px - 4), static_cast<int>(100 + py - 4), static_cast<int>(500 + px + 1),
            static_cast<int>(100 + py + 1), ColorBlack, TRUE);
    // Every enemy of the room, on screen or not.
    ForEachTask<CMover>(EnemyPool, [](CMover* e) {
        const double ex = MapPixels(e->x), ey = MapPixels(e->y);
        DrawBox(static_cast<int>(500 + ex), static_cast<int>(100 + ey), static_cast<int>(503 + ex),
                static_cast<int>(103 + ey), ColorRed, TRUE);
    });
}
