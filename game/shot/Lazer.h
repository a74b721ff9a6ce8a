// The beams: a long straight laser fired from beside an enemy that starts
// thin, widens and turns harmful, sweeps, narrows and is gone 401 frames
// after it was made. They live in LazerPool.
#pragma once

#include "game/task/CMover.h"

// The beam geometry, its draw and its hit test.
class Lazer : public CMover {
public:
    // On a slot taken from LazerPool; linked at the tail of its active list.
    Lazer(float x, float y, double angle, double halfWidth, double length, int imageVariant);

    void Draw() override;
    // Both quads from the origin, the angle, the half-width and the length.
    void UpdateQuads();
    // Whether the point (world pixels) touches the harmful rectangle, on its
    // border included, or comes closer to one of its edges than radius.
    bool HitTest(float px, float py, float radius) const;

    int imageSet = 0;      // row of the beam image pair in LazerImage
    int imageVariant = 0;  // 0 or 1: which beam image of the pair
    float quadX[4] = {}, quadY[4] = {};  // the drawn corners P0..P3
    float hitX[4] = {}, hitY[4] = {};    // the harmful corners H0..H3, 70 percent as wide
    double halfWidth = 0;
    double length = 0;
    unsigned char harmful = 0;  // set once it has grown; never cleared
};

// Every laser in play: held 50 pixels out from its firing point, it sweeps
// through sweepAngle over sweepFrames frames from its 120th frame on.
class Lazer001 : public Lazer {
public:
    using Lazer::Lazer;
    void Move() override;

    float anchorX = 0, anchorY = 0;
    int sweepFrames = 0;
    double sweepAngle = 0;
};

// Frames a laser lives: its last move is at frame 400.
constexpr int LazerLifeFrames = 401;

// The maker that enemies and bosses fire lasers with: reports the laser
// through RecordMake (maker "Lazer001", x/y the origin, x2/y2 the anchor,
// angle, scale the half-width, speed the length, colour the image variant,
// A the sweep frames, turn the sweep angle), then builds it in the first free
// slot of LazerPool; null, and no laser, when the pool is full.
Lazer001* MakeLazer001(float x, float y, double angle, double halfWidth, double length, int imageVariant,
                       float anchorX, float anchorY, int sweepFrames, double sweepAngle);
