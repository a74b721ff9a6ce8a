#include "game/scene/IceChain.h"

#include <climits>
#include <cmath>
#include <vector>

#include "game/player/Ice.h"
#include "game/shot/Bullet.h"
#include "game/task/PlayPools.h"

namespace {

// 32-pixel cells over the room; anything beyond it falls into the edge cells.
constexpr float CellSize = 32;
constexpr int GridCells = 40;

// The touch test of the pair walk, on copied values so that it gives the
// same answers bit for bit.
inline bool Touches(float sx, float sy, float sr, float ix, float iy, float ir) {
    const float reach = sr + ir;
    const float dx = sx - ix, dy = sy - iy;
    return reach * reach > dx * dx + dy * dy;
}

inline int CellOf(float v) {
    const float c = std::floor(v * (1 / CellSize));
    if (!(c >= 0)) return 0;
    return c >= GridCells ? GridCells - 1 : static_cast<int>(c);
}

// The cells a circle may reach: the box around it, widened past any rounding
// of the touch test. False when the box is not finite.
struct CellBox {
    int x0, y0, x1, y1;
};
inline bool BoxOf(float x, float y, float radius, CellBox& box) {
    const float reach = std::fabs(radius) * 1.0001f + 1;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(reach)) return false;
    box = {CellOf(x - reach), CellOf(y - reach), CellOf(x + reach), CellOf(y + reach)};
    return true;
}

// A standing ice as the grid keeps it: its place among the standing ones
// (their list order) and what the touch test reads.
struct Standing {
    float x, y, r;
    int place;
};

struct Freeze {
    int place;  // of the freezing ice
    Bullet* shot;
};

// Kept from frame to frame so a frame allocates nothing once they have grown.
struct ChainScratch {
    std::vector<Standing> standing;
    std::vector<CellBox> boxes;
    std::vector<unsigned char> bounded;
    std::vector<Standing> unbounded;  // ice whose box is not finite: tested by every shot
    std::vector<int> cellStart, cellFill;
    std::vector<Standing> cells;
    std::vector<Freeze> freezes, ordered;
    std::vector<int> perPlace;
};

// The first standing ice, in list order, among the candidates that touches
// the shot; `first` is the best found so far. Candidates come in list order.
inline void FirstTouch(const Standing* from, const Standing* to, float sx, float sy, float sr, int& first) {
    for (const Standing* c = from; c != to && c->place < first; ++c)
        if (Touches(sx, sy, sr, c->x, c->y, c->r)) first = c->place;
}

}  // namespace

void JudgeIceChain() {
    static ChainScratch s;
    s.standing.clear();
    ForEachTask<Ice>(IcePool, [](Ice* ice) {
        if (ice->vanish == 0 && ice->flash == 0)
            s.standing.push_back({ice->x, ice->y, ice->radius, static_cast<int>(s.standing.size())});
    });
    if (s.standing.empty()) return;

    // Each standing ice is filed, in list order, under every cell its box covers.
    const int n = static_cast<int>(s.standing.size());
    s.boxes.resize(n);
    s.bounded.resize(n);
    s.unbounded.clear();
    s.cellStart.assign(GridCells * GridCells + 1, 0);
    for (int i = 0; i < n; ++i) {
        const Standing& ice = s.standing[i];
        s.bounded[i] = BoxOf(ice.x, ice.y, ice.r, s.boxes[i]);
        if (!s.bounded[i]) {
            s.unbounded.push_back(ice);
            continue;
        }
        const CellBox& b = s.boxes[i];
        for (int cy = b.y0; cy <= b.y1; ++cy)
            for (int cx = b.x0; cx <= b.x1; ++cx) ++s.cellStart[cy * GridCells + cx + 1];
    }
    for (int c = 0; c < GridCells * GridCells; ++c) s.cellStart[c + 1] += s.cellStart[c];
    s.cells.resize(s.cellStart.back());
    s.cellFill.assign(s.cellStart.begin(), s.cellStart.end() - 1);
    for (int i = 0; i < n; ++i) {
        if (!s.bounded[i]) continue;
        const CellBox& b = s.boxes[i];
        for (int cy = b.y0; cy <= b.y1; ++cy)
            for (int cx = b.x0; cx <= b.x1; ++cx) s.cells[s.cellFill[cy * GridCells + cx]++] = s.standing[i];
    }

    // Each shot is taken by the first standing ice that touches it.
    s.freezes.clear();
    ForEachTask<Bullet>(BulletPool, [](Bullet* shot) {
        if (!shot->onScreen) return;
        const float sx = shot->x, sy = shot->y, sr = shot->radius;
        int first = INT_MAX;
        CellBox b;
        if (BoxOf(sx, sy, sr, b)) {
            for (int cy = b.y0; cy <= b.y1; ++cy)
                for (int cx = b.x0; cx <= b.x1; ++cx) {
                    const int cell = cy * GridCells + cx;
                    FirstTouch(s.cells.data() + s.cellStart[cell], s.cells.data() + s.cellStart[cell + 1], sx, sy,
                               sr, first);
                }
            FirstTouch(s.unbounded.data(), s.unbounded.data() + s.unbounded.size(), sx, sy, sr, first);
        } else {
            FirstTouch(s.standing.data(), s.standing.data() + s.standing.size(), sx, sy, sr, first);
        }
        if (first != INT_MAX) s.freezes.push_back({first, shot});
    });

    // The pair walk freezes ice by ice, and under each ice shot by shot: the
    // new ice and the freed slots come in that order (a counting sort by the
    // freezing ice keeps the shots' order under each).
    s.perPlace.assign(n + 1, 0);
    for (const Freeze& f : s.freezes) ++s.perPlace[f.place + 1];
    for (int i = 0; i < n; ++i) s.perPlace[i + 1] += s.perPlace[i];
    s.ordered.resize(s.freezes.size());
    for (const Freeze& f : s.freezes) s.ordered[s.perPlace[f.place]++] = f;
    for (const Freeze& f : s.ordered) {
        FreezeShot(*f.shot);
        delete f.shot;
    }
}
