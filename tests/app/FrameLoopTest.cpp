#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "app/SceneSwitch.h"
#include "app/WinMain.h"
#include "game/GameGlobals.h"
#include "platform/DxLib.h"
#include "platform/Headless.h"
#include "shell/Input.h"
#include "shell/ScoreFile.h"
#include "support/TempGameFolder.h"

namespace {

// Scenes that record what the loop does with them and answer scripted letters.
std::vector<std::string> Events;
std::map<std::string, std::deque<MenuCommand>> Answers;

class StubScene : public Scene {
public:
    explicit StubScene(std::string name) : name(std::move(name)) {}
    ~StubScene() override { Events.push_back("delete " + name); }
    MenuCommand Step() override {
        Events.push_back("step " + name);
        auto& queue = Answers[name];
        if (queue.empty()) return ' ';
        const MenuCommand letter = queue.front();
        queue.pop_front();
        return letter;
    }
    std::string name;
};

Scene* Make(const std::string& name) {
    Events.push_back("make " + name);
    return new StubScene(name);
}

const SceneMakers StubMakers = {
    [] { return Make("menus"); },
    [] { return Make("story with character " + std::to_string(SelectedCharacter)); },
    [] { return Make("shot with character " + std::to_string(SelectedCharacter)); },
    [] { return Make("clear"); },
    [] { return Make("score"); },
};

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::UseHeadlessBackend();
        SceneMaker = StubMakers;
        Events.clear();
        Answers.clear();
        QuitRequested = 0;
        SelectedCharacter = 1;
        CurrentScene = nullptr;
        SceneStateNow = SceneMenus;
        for (int& count : KeyHoldCount) count = 0;
        for (int& count : PadHoldCount) count = 0;
    }
    void TearDown() override {
        delete CurrentScene;
        CurrentScene = nullptr;
    }

    TempGameFolder folder;
};

TEST_F(FrameLoopTest, CancelEndsBeforeAnythingIsLoaded) {
    headless::QueueMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(headless::InitCount(), 0);
    ASSERT_EQ(headless::Boxes().size(), 1u);
    // "フルスクリーンモードで起動しますか？" in "スクリーン設定"
    EXPECT_EQ(headless::Boxes()[0].text,
              "\x83t\x83\x8B\x83X\x83N\x83\x8A\x81[\x83\x93\x83\x82\x81[\x83h\x82\xC5\x8BN\x93\xAE\x82\xB5"
              "\x82\xDC\x82\xB7\x82\xA9\x81H");
    EXPECT_EQ(headless::Boxes()[0].caption, "\x83X\x83N\x83\x8A\x81[\x83\x93\x90\xDD\x92\xE8");
    EXPECT_EQ(headless::Boxes()[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_FALSE(folder.Exists("Score.dat"));
    EXPECT_TRUE(Events.empty());
}

TEST_F(FrameLoopTest, EscAlreadyDownEndsBeforeTheFirstStep) {
    headless::QueueMessageBoxAnswer(IDNO);
    headless::SetKey(KEY_INPUT_ESCAPE, true);
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(WindowModeFlag, 1);
    EXPECT_TRUE(headless::Windowed());
    EXPECT_EQ(headless::WindowTitle(), "Kelvorra ～the Tessaline a game～ Ver0.2");
    EXPECT_EQ(folder.Read("Score.dat").size(), 2304u);
    EXPECT_EQ(Events, std::vector<std::string>{"make menus"});
}

TEST_F(FrameLoopTest, YesStartsFullScreen) {
    headless::QueueMessageBoxAnswer(IDYES);
    headless::SetKey(KEY_INPUT_ESCAPE, true);
    WindowModeFlag = 1;
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(WindowModeFlag, 0);
    EXPECT_FALSE(headless::Windowed());
    EXPECT_EQ(headless::InitCount(), 1);
}

TEST_F(FrameLoopTest, FrameHeadStopsOnEscAndOnAClosedWindow) {
    headless::SetKey(KEY_INPUT_ESCAPE, true);
    EXPECT_EQ(BeginFrame(), 1);
    EXPECT_EQ(BeginFrame(), 0);  // held, not pressed
    headless::SetKey(KEY_INPUT_ESCAPE, false);
    EXPECT_EQ(BeginFrame(), 0);
    headless::SetWindowClosed(true);
    headless::SetKey(KEY_INPUT_ESCAPE, true);
    EXPECT_EQ(BeginFrame(), -1);
    EXPECT_EQ(KeyHoldCount[KEY_INPUT_ESCAPE], 0) << "the input is not read after the pump failed";
}

// One switch per press of the pair, however long it is held; the score
// record and the key edit in memory survive it.
TEST_F(FrameLoopTest, DisplaySwitchesOncePerPress) {
    headless::ReleaseAllKeys();
    BeginFrame();
    DxLib_Init();
    WindowModeFlag = 1;
    delete CurrentScoreData;
    CurrentScoreData = new ScoreData;
    InitScoreData(*CurrentScoreData);
    CurrentScoreData->score[0][0][0][0] = 777;  // entered, not saved yet
    ScoreData* record = CurrentScoreData;
    KeyConfigEdit[4] = 9;
    const int inits = headless::InitCount();

    headless::SetKey(KEY_INPUT_RETURN, true);
    headless::SetKey(KEY_INPUT_RALT, true);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(BeginFrame(), 0);
    EXPECT_EQ(WindowModeFlag, 0);
    EXPECT_FALSE(headless::Windowed());
    EXPECT_EQ(headless::InitCount(), inits + 1);

    // Return let go and pressed again while right Alt stays down: the next switch.
    headless::SetKey(KEY_INPUT_RETURN, false);
    BeginFrame();
    headless::SetKey(KEY_INPUT_RETURN, true);
    BeginFrame();
    EXPECT_EQ(WindowModeFlag, 1);
    EXPECT_TRUE(headless::Windowed());
    EXPECT_EQ(headless::InitCount(), inits + 2);

    EXPECT_EQ(CurrentScoreData, record);
    EXPECT_EQ(CurrentScoreData->score[0][0][0][0], 777);
    EXPECT_EQ(KeyConfigEdit[4], 9);
    EXPECT_FALSE(folder.Exists("Score.dat"));
}

TEST_F(FrameLoopTest, SceneSwitchTable) {
    struct Case {
        int state;
        MenuCommand letter;
        std::vector<std::string> events;
        int nextState;
    };
    const Case cases[] = {
        {SceneMenus, 'G', {"delete old", "make story with character 1"}, ScenePlay},
        {SceneMenus, 'I', {"delete old", "make shot with character 3"}, ScenePlay},
        {SceneMenus, 'C', {}, SceneMenus},
        {SceneMenus, ' ', {}, SceneMenus},
        {ScenePlay, 'C', {"delete old", "make clear"}, SceneResult},
        {ScenePlay, 'E', {"delete old", "make score"}, SceneResult},
        {ScenePlay, 'T', {"delete old", "make menus"}, SceneMenus},
        {ScenePlay, 'G', {}, ScenePlay},
        {SceneResult, 'C', {"delete old", "make score"}, SceneResult},
        {SceneResult, 'E', {"delete old", "make menus"}, SceneMenus},
        {SceneResult, 'T', {}, SceneResult},
    };
    for (const Case& c : cases) {
        SelectedCharacter = 1;
        delete CurrentScene;
        CurrentScene = new StubScene("old");
        SceneStateNow = c.state;
        Events.clear();
        SwitchScene(c.letter);
        EXPECT_EQ(Events, c.events) << c.state << " " << c.letter;
        EXPECT_EQ(SceneStateNow, c.nextState) << c.state << " " << c.letter;
        EXPECT_EQ(QuitRequested, 0);
    }

    SceneStateNow = SceneMenus;
    Events.clear();
    SwitchScene('E');
    EXPECT_EQ(QuitRequested, 1);
    EXPECT_TRUE(Events.empty()) << "the menus stay while the last frame finishes";
}

// A new scene first runs in the frame after its creation, and the frame in
// which the menus quit is still flipped.
TEST_F(FrameLoopTest, NewSceneStepsFromTheNextFrame) {
    CurrentScene = Make("menus");
    Answers["menus"] = {'G'};
    Answers["story with character 1"] = {' ', 'T'};
    Events.clear();
    EXPECT_EQ(RunFrame(), 0);
    EXPECT_EQ(Events, (std::vector<std::string>{"step menus", "delete menus", "make story with character 1"}));
    Events.clear();
    EXPECT_EQ(RunFrame(), 0);
    EXPECT_EQ(RunFrame(), 0);
    EXPECT_EQ(Events, (std::vector<std::string>{"step story with character 1", "step story with character 1",
                                                "delete story with character 1", "make menus"}));

    Answers["menus"] = {'E'};
    const int flips = headless::FlipCount();
    EXPECT_EQ(RunFrame(), 1);
    EXPECT_EQ(headless::FlipCount(), flips + 1);
}

}  // namespace
