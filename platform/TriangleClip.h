// Triangles as SDL's renderer can take them. It refuses a whole geometry
// call when one texture coordinate leaves 0..1, and its software rasteriser
// draws garbage (or crashes) once corners lie a few thousand pixels off the
// screen. Triangles that go there, or whose texture coordinates leave the
// image's box on its atlas page, are cut down to the part that can show,
// which is also what a transparent-edged image drawn with clamped texture
// coordinates shows.
#pragma once

#include "platform/Backend.h"

namespace platform {

// Whether the corner can go to the renderer as it stands.
// Without a box the corner is untextured.
bool WithinRendererLimits(const Vertex& corner, const UvBox* box);

// The part of the triangle inside the band around the 640 x 480 screen and,
// when textured, inside the box of texture coordinates: the corners of a convex
// polygon, their count returned. A corner that is not a finite number leaves
// nothing.
constexpr int maxClippedCorners = 16;  // 3 + one for each of 8 cuts, and room
int ClipTriangle(const Vertex (&triangle)[3], const UvBox* box, Vertex (&out)[maxClippedCorners]);

}  // namespace platform
