#include "app/WinMain.h"

#include "app/SceneSwitch.h"
#include "platform/DxLib.h"
#include "shell/FramePacing.h"
#include "shell/Input.h"
#include "shell/Resources.h"
#include "shell/SoundEffect.h"

int WindowModeFlag;
int QuitRequested;

namespace {

// "Kelvorra ～the Tessaline a game～ Ver0.2"
constexpr const char* WindowTitle = "Kelvorra \x81`the Tessaline a game\x81` Ver0.2";
// "フルスクリーンモードで起動しますか？"
constexpr const char* FullScreenQuestion =
    "\x83t\x83\x8B\x83X\x83N\x83\x8A\x81[\x83\x93\x83\x82\x81[\x83h\x82\xC5\x8BN\x93\xAE\x82\xB5\x82\xDC"
    "\x82\xB7\x82\xA9\x81H";
// "スクリーン設定"
constexpr const char* ScreenSettingCaption = "\x83X\x83N\x83\x8A\x81[\x83\x93\x90\xDD\x92\xE8";

// Both keys down and one of them just pressed: one switch per press, however
// long the pair is held.
bool DisplaySwitchPressed() {
    const int ret = KeyHoldCount[KEY_INPUT_RETURN];
    const int alt = KeyHoldCount[KEY_INPUT_RALT];
    return ret > 0 && alt > 0 && (ret == 1 || alt == 1);
}

}  // namespace

int ReinitScreen() {
    if (SetDrawScreen(DX_SCREEN_BACK) != 0) return -1;
    // The platform keeps every handle across DxLib_Init, and the score record
    // in memory may hold what is not saved yet: nothing is loaded again.
    ClearSoundEffectRequests();
    return 0;
}

int BeginFrame() {
    if (ProcessMessage() != 0) return -1;
    if (ClearDrawScreen() != 0) return -1;
    UpdateKeyHoldCount();
    UpdatePadHoldCount();
    if (KeyHoldCount[KEY_INPUT_ESCAPE] == 1) return 1;
    if (DisplaySwitchPressed()) {
        if (WindowModeFlag == 1) {
            WindowModeFlag = 0;
            ChangeWindowMode(FALSE);
        } else {
            WindowModeFlag = 1;
            ChangeWindowMode(TRUE);
        }
        SetDXArchiveExtension("data.dat");
        SetOutApplicationLogValidFlag(FALSE);
        if (DxLib_Init() == -1) return 1;
        if (ReinitScreen() != 0) return 1;
    }
    return 0;
}

int RunFrame() {
    MenuCommand letter = ' ';
    if (CurrentScene != nullptr) letter = CurrentScene->Step();
    SwitchScene(letter);
    PlaySoundEffects();
    WaitFrame();
    ScreenFlip();
    if (QuitRequested == 1) return 1;
    return BeginFrame();
}

int WinMain() {
    SetMainWindowText(WindowTitle);
    const int answer = MessageBoxA(nullptr, FullScreenQuestion, ScreenSettingCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
    WindowModeFlag = 0;
    if (answer == IDNO) {
        ChangeWindowMode(TRUE);
        WindowModeFlag = 1;
    } else if (answer == IDCANCEL) {
        DxLib_End();
        return 0;
    }
    SetDXArchiveExtension("data.dat");
    SetOutApplicationLogValidFlag(FALSE);
    if (DxLib_Init() == -1) {
        DxLib_End();
        return 0;
    }
    if (SetDrawScreen(DX_SCREEN_BACK) != 0) {
        DxLib_End();
        return 0;
    }
    LoadStartupData();
    CurrentScene = SceneMaker.menus();
    SceneStateNow = SceneMenus;
    if (BeginFrame() == 0) {
        while (RunFrame() == 0) {
        }
    }
    // The scene in hand is left as it is: nothing is saved on the way out.
    DxLib_End();
    return 0;
}
