#include "game/scene/IceChain.h"

#include <algorithm>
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

// How far past its centre a circle may reach, widened past any rounding of
// the touch test; not finite for a circle that may reach anywhere.
inline float ReachOf(float x, float y, float radius) {
    const float reach = std::fabs(radius) * 1.0001f + 1;
    return std::isfinite(x) && std::isfinite(y) ? reach : INFINITY;
}

struct CellBox {
    int x0, y0, x1, y1;
};
inline CellBox BoxAround(float x, float y, float reach) {
    return {CellOf(x - reach), CellOf(y - reach), CellOf(x + reach), CellOf(y + reach)};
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
    std::vector<int> cellOf;          // of each standing ice: the cell of its centre, -1 for none
    std::vector<Standing> unbounded;  // ice that may reach anywhere: tested by every shot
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

    // Each standing ice is filed, in list order, under the cell of its centre;
    // a shot then looks as far around it as its own reach and the widest
    // ice's reach together.
    const int n = static_cast<int>(s.standing.size());
    s.cellOf.resize(n);
    s.unbounded.clear();
    s.cellStart.assign(GridCells * GridCells + 1, 0);
    float iceReach = 0;
    for (int i = 0; i < n; ++i) {
        const Standing& ice = s.standing[i];
        const float reach = ReachOf(ice.x, ice.y, ice.r);
        if (!std::isfinite(reach)) {
            s.unbounded.push_back(ice);
            s.cellOf[i] = -1;
            continue;
        }
        iceReach = std::max(iceReach, reach);
        s.cellOf[i] = CellOf(ice.y) * GridCells + CellOf(ice.x);
        ++s.cellStart[s.cellOf[i] + 1];
    }
    for (int c = 0; c < GridCells * GridCells; ++c) s.cellStart[c + 1] += s.cellStart[c];
    s.cells.resize(n);
    s.cellFill.assign(s.cellStart.begin(), s.cellStart.end() - 1);
    for (int i = 0; i < n; ++i)
        if (s.cellOf[i] >= 0) s.cells[s.cellFill[s.cellOf[i]]++] = s.standing[i];

    // Each shot is taken by the first standing ice that touches it.
    s.freezes.clear();
    ForEachTask<Bullet>(BulletPool, [iceReach](Bullet* shot) {
        if (!shot->onScreen) return;
        const float sx = shot->x, sy = shot->y, sr = shot->radius;
        int first = INT_MAX;
        const float reach = ReachOf(sx, sy, sr) + iceReach;
        if (std::isfinite(reach)) {
            const CellBox b = BoxAround(sx, sy, reach);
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
