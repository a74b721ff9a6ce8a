// Triangles as SDL's renderer can take them. It refuses a whole geometry
// call when one texture coordinate leaves 0..1, and its software rasteriser
// draws garbage (or crashes) once corners lie a few thousand pixels off the
// screen. Triangles that go there are cut down to the part that can show,
// which is also what a transparent-edged image drawn with clamped texture
// coordinates shows.
#pragma once

#include "platform/Backend.h"

namespace platform {

// Whether the corner can go to the renderer as it stands.
bool WithinRendererLimits(const Vertex& corner, bool textured);

// The part of the triangle inside the band around the 640 x 480 screen and,
// when textured, inside texture coordinates 0..1: the corners of a convex
// polygon, their count returned. A corner that is not a finite number leaves
// nothing.
constexpr int maxClippedCorners = 16;  // 3 + one for each of 8 cuts, and room
int ClipTriangle(const Vertex (&triangle)[3], bool textured, Vertex (&out)[maxClippedCorners]);

}  // namespace platform
