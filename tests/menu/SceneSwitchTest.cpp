#include "MenuFixture.h"
#include "app/SceneSwitch.h"
#include "menu/GameClear_Menu.h"
#include "menu/MenuHolder.h"
#include "menu/ResultScreen.h"
#include "menu/Score_Menu.h"
#include "menu/Top_Menu.h"

namespace {

using SceneSwitch = MenuTest;

class EndedPlay : public Scene {
public:
    MenuCommand Step() override { return ' '; }
};

// Steps the current scene until it answers a letter, pressing decide on
// every other frame; the letter is handed to the scene switch.
MenuCommand StepUntilLetter() {
    for (int frame = 0; frame < 200; ++frame) {
        MenuTest::Frame(frame % 2 ? std::initializer_list<int>{KEY_INPUT_Z} : std::initializer_list<int>{});
        const MenuCommand letter = CurrentScene->Step();
        if (letter != ' ') {
            SwitchScene(letter);
            return letter;
        }
    }
    return ' ';
}

TEST_F(SceneSwitch, ClearedStageRunsThroughBothResultScreensBackToTheTitle) {
    SelectedCharacter = 2;
    SelectedStage = 1;
    Nanido = 1;
    Score = 5000;
    CurrentScene = new EndedPlay;
    SceneStateNow = ScenePlay;

    SwitchScene('C');
    auto* clear = dynamic_cast<ResultScreen*>(CurrentScene);
    ASSERT_NE(clear, nullptr);
    EXPECT_NE(dynamic_cast<GameClear_Menu*>(clear->screen), nullptr);
    EXPECT_EQ(StepUntilLetter(), 'C');

    auto* score = dynamic_cast<ResultScreen*>(CurrentScene);
    ASSERT_NE(score, nullptr);
    const auto* scoreMenu = dynamic_cast<Score_Menu*>(score->screen);
    ASSERT_NE(scoreMenu, nullptr);
    EXPECT_EQ(scoreMenu->newRank, 0);
    const std::string bytes = ScoreFileBytes();
    EXPECT_EQ(bytes.at(2276 + 2 * 7 + 1), 1);
    EXPECT_EQ(Int32At(bytes, ScoreOffset(2, 1, 1, 0)), 5000);
    EXPECT_EQ(StepUntilLetter(), 'E');

    auto* holder = dynamic_cast<MenuHolder*>(CurrentScene);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(SceneStateNow, SceneMenus);
    EXPECT_NE(dynamic_cast<Top_Menu*>(holder->menu), nullptr);
    delete CurrentScene;
    CurrentScene = nullptr;
}

}  // namespace
