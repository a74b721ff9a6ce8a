#include "platform/TriangleClip.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double left = -clipBand, top = -clipBand, right = 640 + clipBand, bottom = 480 + clipBand;

struct Corner {
    double x, y, u, v, r, g, b, a;
};

Corner Lerp(const Corner& p, const Corner& q, double t) {
    auto mix = [t](double from, double to) { return from + (to - from) * t; };
    return {mix(p.x, q.x), mix(p.y, q.y), mix(p.u, q.u), mix(p.v, q.v),
            mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a)};
}

// Keeps the part of the polygon where inside(corner) >= 0. A convex polygon
// gains at most one corner; rounding that would give more leaves nothing.
template <class Inside>
int Cut(const Corner* in, int count, Corner* out, Inside inside) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (kept + 2 > maxClippedCorners) return 0;
        const Corner& p = in[i];
        const Corner& q = in[(i + 1) % count];
        double dp = inside(p), dq = inside(q);
        if (dp >= 0) out[kept++] = p;
        if ((dp >= 0) != (dq >= 0)) out[kept++] = Lerp(p, q, dp / (dp - dq));
    }
    return kept;
}

std::uint8_t Channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

}  // namespace

int ClipTriangle(const Vertex (&triangle)[3], const UvBox* box, Vertex (&out)[maxClippedCorners]) {
    const bool textured = box != nullptr;
    Corner a[maxClippedCorners], b[maxClippedCorners];
    for (int i = 0; i < 3; ++i) {
        const Vertex& v = triangle[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) ||
            (textured && (!std::isfinite(v.u) || !std::isfinite(v.v))))
            return 0;
        a[i] = {v.x, v.y, v.u, v.v, double(v.r), double(v.g), double(v.b), double(v.a)};
    }
    int n = 3;
    n = Cut(a, n, b, [](const Corner& c) { return c.x - left; });
    n = Cut(b, n, a, [](const Corner& c) { return right - c.x; });
    n = Cut(a, n, b, [](const Corner& c) { return c.y - top; });
    n = Cut(b, n, a, [](const Corner& c) { return bottom - c.y; });
    if (textured) {
        const double u0 = box->u0, u1 = box->u1, v0 = box->v0, v1 = box->v1;
        n = Cut(a, n, b, [u0](const Corner& c) { return c.u - u0; });
        n = Cut(b, n, a, [u1](const Corner& c) { return u1 - c.u; });
        n = Cut(a, n, b, [v0](const Corner& c) { return c.v - v0; });
        n = Cut(b, n, a, [v1](const Corner& c) { return v1 - c.v; });
    }
    if (n < 3) return 0;
    for (int i = 0; i < n; ++i) {
        const Corner& c = a[i];
        Vertex& v = out[i];
        v.x = float(std::clamp(c.x, left, right));
        v.y = float(std::clamp(c.y, top, bottom));
        v.u = textured ? float(std::clamp(c.u, double(box->u0), double(box->u1))) : 0.0f;
        v.v = textured ? float(std::clamp(c.v, double(box->v0), double(box->v1))) : 0.0f;
        v.r = Channel(c.r);
        v.g = Channel(c.g);
        v.b = Channel(c.b);
        v.a = Channel(c.a);
    }
    return n;
}

}  // namespace platform
