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

// Far enough off the screen that no clipped edge shows, near enough for the
// rasteriser.
constexpr float clipBand = 1024;

// Whether the corner can go to the renderer as it stands. Without a box the
// corner is untextured. Written so that NaN fails.
inline bool WithinRendererLimits(const Vertex& c, const UvBox* box) {
    const bool placed = c.x >= -clipBand && c.x <= 640 + clipBand && c.y >= -clipBand && c.y <= 480 + clipBand;
    return placed && (!box || (c.u >= box->u0 && c.u <= box->u1 && c.v >= box->v0 && c.v <= box->v1));
}

// The part of the triangle inside the band around the 640 x 480 screen and,
// when textured, inside the box of texture coordinates: the corners of a convex
// polygon, their count returned. A corner that is not a finite number leaves
// nothing.
constexpr int maxClippedCorners = 16;  // 3 + one for each of 8 cuts, and room
int ClipTriangle(const Vertex (&triangle)[3], const UvBox* box, Vertex (&out)[maxClippedCorners]);

}  // namespace platform
