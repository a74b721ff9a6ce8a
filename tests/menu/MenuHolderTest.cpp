#include <typeinfo>

#include "MenuFixture.h"
#include "menu/Character_Menu.h"
#include "menu/Config_Menu.h"
#include "menu/KeyConfig_Menu.h"
#include "menu/MenuHolder.h"
#include "menu/MenuObject.h"
#include "menu/Nanido_Menu.h"
#include "menu/PlayerData_Menu.h"
#include "menu/StageSelect_Menu.h"
#include "menu/Top_Menu.h"

namespace {

using MenuHolderTest = MenuTest;

// A menu that answers one scripted letter.
class LetterMenu : public Menu {
public:
    explicit LetterMenu(MenuCommand letter) : letter(letter) {}
    void Draw() override {}
    MenuCommand Input() override { return letter; }
    MenuCommand letter;
};

TEST_F(MenuHolderTest, EachLetterMakesItsMenuAfresh) {
    struct Case {
        MenuCommand letter;
        const std::type_info& made;
    };
    const Case cases[] = {
        {'C', typeid(Character_Menu)}, {'N', typeid(Nanido_Menu)},   {'A', typeid(Nanido_Menu)},
        {'S', typeid(StageSelect_Menu)}, {'O', typeid(Config_Menu)}, {'K', typeid(KeyConfig_Menu)},
        {'P', typeid(PlayerData_Menu)}, {'T', typeid(Top_Menu)},
    };
    MenuHolder holder;
    for (const auto& c : cases) {
        delete holder.menu;
        holder.menu = new LetterMenu(c.letter);
        EXPECT_EQ(holder.Run(), ' ');
        EXPECT_EQ(typeid(*holder.menu), c.made) << c.letter;
        EXPECT_EQ(holder.menu->cursor, 0);
    }
}

TEST_F(MenuHolderTest, SceneLettersGoToTheLoopAndTheMenuStays) {
    MenuHolder holder;
    for (MenuCommand letter : {'E', 'G', 'I', ' ', 'Z'}) {
        auto* menu = new LetterMenu(letter);
        delete holder.menu;
        holder.menu = menu;
        const MenuCommand expected = letter == 'Z' ? ' ' : letter;
        EXPECT_EQ(holder.Run(), expected);
        EXPECT_EQ(holder.menu, menu);
    }
}

TEST_F(MenuHolderTest, BrowserOpensOnThePlaySelection) {
    Nanido = 2;
    SelectedCharacter = 1;
    SelectedStage = 1;
    MenuHolder holder;
    delete holder.menu;
    holder.menu = new LetterMenu('P');
    holder.Run();
    const auto* browser = dynamic_cast<PlayerData_Menu*>(holder.menu);
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->shownNanido, 2);
    EXPECT_EQ(browser->shownCharacter, 1);
    EXPECT_EQ(browser->shownStage, 1);
}

TEST_F(MenuHolderTest, TitleMusicLoopsWhileTheHolderLives) {
    int music = 0;
    {
        MenuHolder holder;
        music = holder.music;
        EXPECT_EQ(headless::FileNameOfSound(music), "datas/BGM/title.wav");
        EXPECT_TRUE(headless::IsSoundPlaying(music));
        bool looped = false;
        for (const auto& s : headless::Sounds())
            if (s.call == "PlaySoundMem" && s.handle == music && s.value == DX_PLAYTYPE_LOOP) looped = true;
        EXPECT_TRUE(looped);
    }
    EXPECT_FALSE(headless::IsSoundHandle(music));
}

TEST_F(MenuHolderTest, FrameDrawsBackgroundSpritesTitleThenMenu) {
    MenuHolder holder;
    Frame();
    holder.Run();
    const auto& draws = headless::Draws();
    ASSERT_EQ(draws.size(), 1u + 5u + 1u + 4u);
    EXPECT_EQ(draws[0].handle, MenuBackImage);
    for (int k = 0; k < 5; ++k) {
        const auto& sprite = draws[1 + k];
        EXPECT_EQ(sprite.call, "DrawModiGraphF");
        EXPECT_EQ(sprite.handle, GlowImage);
        EXPECT_EQ(sprite.blendMode, DX_BLENDMODE_ALPHA);
        EXPECT_EQ(sprite.blendParam, 100);
    }
    EXPECT_EQ(draws[6].handle, TitleImage);
    EXPECT_FLOAT_EQ(draws[6].x, 42);
    EXPECT_FLOAT_EQ(draws[6].y, 50);
    EXPECT_EQ(draws[7].handle, TextImage[0]);
}

TEST_F(MenuHolderTest, SpritesFallInFiveColumnsEveryThirtyFramesForTheirLife) {
    MenuHolder holder;
    delete holder.menu;
    holder.menu = new LetterMenu(' ');
    holder.DrawBackground();
    ASSERT_EQ(MenuObjectPool->Count(), 5);
    int k = 0;
    ForEachTask<MenuObject>(MenuObjectPool, [&](MenuObject* sprite) {
        // Placed, then moved once by the first frame.
        const float startX = sprite->x - static_cast<float>(std::cos(sprite->heading) * sprite->speed);
        EXPECT_GE(startX, 140 * k - 20 - 1) << k;
        EXPECT_LE(startX, 140 * k + 119 + 1) << k;
        EXPECT_LT(sprite->y, -18);
        EXPECT_GE(sprite->speed, 1.0);
        EXPECT_LE(sprite->speed, 1.9 + 1e-9);
        EXPECT_EQ(sprite->frame, 1);
        ++k;
    });
    for (int frame = 1; frame < 30; ++frame) holder.DrawBackground();
    EXPECT_EQ(MenuObjectPool->Count(), 5);
    holder.DrawBackground();
    EXPECT_EQ(MenuObjectPool->Count(), 10);

    // Each batch is drawn 455 times: in the frame that ends the first
    // batch all sixteen batches draw, and then the first is gone.
    for (int frame = 31; frame < 454; ++frame) holder.DrawBackground();
    EXPECT_EQ(MenuObjectPool->Count(), 80);
    headless::ClearRecords();
    holder.DrawBackground();
    int drawn = 0;
    for (const auto& d : headless::Draws())
        if (d.call == "DrawModiGraphF") ++drawn;
    EXPECT_EQ(drawn, 80);
    EXPECT_EQ(MenuObjectPool->Count(), 75);
}

TEST_F(MenuHolderTest, FullPoolMakesNoFurtherSprites) {
    MenuHolder holder;
    for (int i = 0; i < 98; ++i) {
        new (TakeSlot<MenuObject>(MenuObjectPool)) MenuObject(0, 0, 1, 0, 0, 0);
    }
    holder.DrawBackground();
    EXPECT_EQ(MenuObjectPool->Count(), 100);
}

}  // namespace
