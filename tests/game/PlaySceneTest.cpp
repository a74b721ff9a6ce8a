#include <gtest/gtest.h>

#include "support/TempGameFolder.h"
#include "game/GameGlobals.h"
#include "game/scene/Game_Body.h"
#include "game/stage/Stage.h"
#include "game/task/PlayPools.h"
#include "platform/Headless.h"

namespace {

TEST(PlaySceneTest, AStageWithoutFilesStillPlays) {
    headless::UseHeadlessBackend();
    TempGameFolder folder;
    SelectedStage = 0;
    SelectedCharacter = 0;
    Game_Body* body = new Game_Body();
    ASSERT_NE(EnemyPool, nullptr);
    EXPECT_EQ(CurrentStage, body->stage);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(body->Run(), ' ');
    delete body;
    EXPECT_EQ(EnemyPool, nullptr);
    EXPECT_EQ(CurrentStage, nullptr);
}

}  // namespace
