// The stage of the shot game: the story stage with its own frame step. A
// boss is beaten by its hit points, and no event follows it.
#pragma once

#include "game/stage/Stage.h"

class SGStage : public Stage {
public:
    explicit SGStage(int stageNumber) : Stage(stageNumber) {}
    void Step() override;
};
