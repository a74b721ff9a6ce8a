#include "menu/MenuHolder.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "game/GameGlobals.h"
#include "menu/Character_Menu.h"
#include "menu/Config_Menu.h"
#include "menu/KeyConfig_Menu.h"
#include "menu/MenuObject.h"
#include "menu/Nanido_Menu.h"
#include "menu/PlayerData_Menu.h"
#include "menu/StageSelect_Menu.h"
#include "menu/Top_Menu.h"
#include "platform/DxLib.h"
#include "shell/Resources.h"

namespace {

constexpr int FrameCountWrap = 300000;
constexpr int SpriteInterval = 30;
constexpr int SpriteColumns = 5;
constexpr double Pi = std::numbers::pi;
constexpr double Degree = Pi / 180;

// The menu a letter asks for, or null for a letter that changes nothing.
Menu* MenuFor(MenuCommand letter) {
    switch (letter) {
    case 'C': return new Character_Menu;
    case 'N':
    case 'A': return new Nanido_Menu;
    case 'S': return new StageSelect_Menu;
    case 'O': return new Config_Menu;
    case 'K': return new KeyConfig_Menu;
    case 'P': return new PlayerData_Menu(Nanido, SelectedCharacter, SelectedStage);
    case 'T': return new Top_Menu;
    default: return nullptr;
    }
}

}  // namespace

MenuHolder::MenuHolder() : menu(new Top_Menu), frameCount(0), music(-1) {
    MenuObjectPool = new TaskPool(MenuObjectCapacity, MenuObjectSlotSize);
    music = LoadSoundMem("datas/BGM/title.wav", 3, -1);
    PlaySoundMem(music, DX_PLAYTYPE_LOOP, TRUE);
}

MenuHolder::~MenuHolder() {
    StopSoundMem(music);
    DeleteSoundMem(music);
    delete menu;
    ClearTaskPool(MenuObjectPool);
    delete MenuObjectPool;
    MenuObjectPool = nullptr;
}

MenuCommand MenuHolder::Run() {
    const MenuCommand letter = menu->Input();
    DrawBackground();
    menu->Draw();
    if (letter == 'E' || letter == 'G' || letter == 'I') return letter;
    if (Menu* next = MenuFor(letter)) {
        delete menu;
        menu = next;
    }
    return ' ';
}

void MenuHolder::DrawBackground() {
    DrawGraph(0, 0, MenuBackImage, TRUE);
    if (frameCount % SpriteInterval == 0) {
        for (int k = 0; k < SpriteColumns; ++k) {
            void* slot = TakeSlot<MenuObject>(MenuObjectPool);
            if (!slot) break;
            // The draws in the order the title has always made them.
            const double spinSpeed = (std::rand() % 10) * Pi / 1440;
            const double spin = (std::rand() % 360) * Degree;
            const double heading = (90 + 30 * std::sin((frameCount % 720) * Pi / 1440) + (std::rand() % 6 - 3)) * Degree;
            const double speed = 1.0 + 0.1 * (std::rand() % 10);
            const float y = static_cast<float>(-20 - std::rand() % 50);
            const float x = static_cast<float>(std::rand() % 140 + 140 * k - 20);
            new (slot) MenuObject(x, y, speed, heading, spin, spinSpeed);
        }
    }
    ForEachTask<MenuObject>(MenuObjectPool, [](MenuObject* sprite) {
        sprite->Move();
        sprite->Draw();
        if (!sprite->alive) delete sprite;
    });
    DrawGraph(42, 50, TitleImage, TRUE);
    if (++frameCount >= FrameCountWrap) frameCount = 0;
}

Scene* MakeMenuHolder() { return new MenuHolder; }
