// An image drawn as a ring gauge: the sector of a full turn that a percent
// gives, in quarter slices: the enemies' hit points in the shot game.
#pragma once

#include <vector>

#include "platform/DxLib.h"

// The triangles, three vertices each, that draw |percent| % of the image of
// size (w, h) around (cx, cy) from the start angle (0 points down, angles
// grow toward +x). A positive percent turns one way, zero and negative ones
// the other; 0 gives one empty triangle.
std::vector<VERTEX> GaugeRingTriangles(int w, int h, float cx, float cy, float percent, float startAngle);

void DrawGaugeRing(int image, float cx, float cy, float percent, float startAngle);
