#include "game/player/GaugeRing.h"

#include <algorithm>
#include <cmath>

namespace {

VERTEX Corner(float x, float y, float u, float v) {
    VERTEX out;
    out.x = x;
    out.y = y;
    out.u = u;
    out.v = v;
    out.r = out.g = out.b = out.a = 255;
    return out;
}

}  // namespace

std::vector<VERTEX> GaugeRingTriangles(int w, int h, float cx, float cy, float p, float a0) {
    constexpr float Pi = 3.14159265f;
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    const float s = p > 0 ? 1.0f : -1.0f;
    float q = std::fabs(p) / 25;  // quarters still to draw
    std::vector<VERTEX> out;
    for (int i = 0; i < 4; ++i) {
        const float piece = std::min(q, 1.0f);
        q -= piece;
        const float a1 = a0 + s * static_cast<float>(i) * Pi / 2;
        const float a2 = a0 + s * (static_cast<float>(i) + piece) * Pi / 2;
        // The corners lie a whole image size out while the texture reaches
        // half of it, so the image keeps its own size, cut to the sector.
        out.push_back(Corner(cx + W * std::sin(a1) - 0.5f, cy + H * std::cos(a1) - 0.5f, std::sin(a1) + 0.5f,
                             std::cos(a1) + 0.5f));
        out.push_back(Corner(cx + W * std::sin(a2) - 0.5f, cy + H * std::cos(a2) - 0.5f, std::sin(a2) + 0.5f,
                             std::cos(a2) + 0.5f));
        out.push_back(Corner(cx - 0.5f, cy - 0.5f, 0.5f, 0.5f));
        if (q <= 0) break;
    }
    return out;
}

void DrawGaugeRing(int image, float cx, float cy, float percent, float startAngle) {
    int w = 0, h = 0;
    GetGraphSize(image, &w, &h);
    const std::vector<VERTEX> v = GaugeRingTriangles(w, h, cx, cy, percent, startAngle);
    for (std::size_t i = 0; i < v.size(); i += 3) DrawPolygon(&v[i], 1, image, TRUE, FALSE);
}
