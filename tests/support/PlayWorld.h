// A bare play world without a stage: the play pools on the headless backend,
// the camera at the origin, no score, event or sound effect left over. The
// fixtures built on it set the play state their rules read.
#pragma once

#include <gtest/gtest.h>

#include "game/task/CMover.h"
#include "game/task/TaskPool.h"

// A bare mover standing in for what the code under test only measures: a wall
// piece (top-left corner and side), a shot, an ice block or an enemy body.
class Dot : public CMover {
public:
    Dot(TaskPool* pool, float x_, float y_, float radius_);
};

// A Dot on screen in the pool, or null when the pool is full.
Dot* PlaceDot(TaskPool* pool, float x, float y, float radius = 0);

class PlayWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
