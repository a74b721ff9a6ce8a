#include "game/scene/PlayScene.h"

#include "game/scene/Game_Body.h"
#include "game/scene/ShotGame_Body.h"

PlayScene::PlayScene(Body* body_) : body(body_) {}

PlayScene::~PlayScene() { delete body; }

MenuCommand PlayScene::Step() { return body->Run(); }

Scene* MakeStoryGame() { return new PlayScene(new Game_Body()); }

Scene* MakeShotGame() { return new PlayScene(new ShotGame_Body()); }
