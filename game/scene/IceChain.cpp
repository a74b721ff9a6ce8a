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

bool Touches(const Bullet& shot, const Ice& ice) {
    const float reach = shot.radius + ice.radius;
    const float dx = shot.x - ice.x, dy = shot.y - ice.y;
    return reach * reach > dx * dx + dy * dy;
}

int CellOf(float v) {
    const float c = std::floor(v / CellSize);
    if (!(c >= 0)) return 0;
    return c >= GridCells ? GridCells - 1 : static_cast<int>(c);
}

// The cells a circle may reach: the box around it, widened past any rounding
// of the touch test. False when the box is not finite.
struct CellBox {
    int x0, y0, x1, y1;
};
bool BoxOf(const CMover& m, CellBox& box) {
    const float reach = std::fabs(m.radius) * 1.0001f + 1;
    if (!std::isfinite(m.x) || !std::isfinite(m.y) || !std::isfinite(reach)) return false;
    box = {CellOf(m.x - reach), CellOf(m.y - reach), CellOf(m.x + reach), CellOf(m.y + reach)};
    return true;
}

struct Freeze {
    int ice;  // the freezing ice's place among the standing ones
    Bullet* shot;
};

// Kept from frame to frame so a frame allocates nothing once they have grown.
struct ChainScratch {
    std::vector<Ice*> standing;
    std::vector<int> unbounded;  // standing ice whose box is not finite: tested by every shot
    std::vector<int> cellStart, cellFill, cellIce;
    std::vector<CellBox> boxes;
    std::vector<unsigned char> bounded;
    std::vector<Freeze> freezes;
};

}  // namespace

void JudgeIceChain() {
    static ChainScratch s;
    s.standing.clear();
    ForEachTask<Ice>(IcePool, [](Ice* ice) {
        if (ice->vanish == 0 && ice->flash == 0) s.standing.push_back(ice);
    });
    if (s.standing.empty()) return;

    // Each standing ice is filed, in list order, under every cell its box covers.
    const int n = static_cast<int>(s.standing.size());
    s.boxes.resize(n);
    s.bounded.resize(n);
    s.unbounded.clear();
    s.cellStart.assign(GridCells * GridCells + 1, 0);
    for (int i = 0; i < n; ++i) {
        s.bounded[i] = BoxOf(*s.standing[i], s.boxes[i]);
        if (!s.bounded[i]) {
            s.unbounded.push_back(i);
            continue;
        }
        const CellBox& b = s.boxes[i];
        for (int cy = b.y0; cy <= b.y1; ++cy)
            for (int cx = b.x0; cx <= b.x1; ++cx) ++s.cellStart[cy * GridCells + cx + 1];
    }
    for (int c = 0; c < GridCells * GridCells; ++c) s.cellStart[c + 1] += s.cellStart[c];
    s.cellIce.resize(s.cellStart.back());
    s.cellFill.assign(s.cellStart.begin(), s.cellStart.end() - 1);
    for (int i = 0; i < n; ++i) {
        if (!s.bounded[i]) continue;
        const CellBox& b = s.boxes[i];
        for (int cy = b.y0; cy <= b.y1; ++cy)
            for (int cx = b.x0; cx <= b.x1; ++cx) s.cellIce[s.cellFill[cy * GridCells + cx]++] = i;
    }

    // Each shot is taken by the first standing ice that touches it.
    s.freezes.clear();
    ForEachTask<Bullet>(BulletPool, [n](Bullet* shot) {
        if (!shot->onScreen) return;
        int first = INT_MAX;
        CellBox b;
        if (BoxOf(*shot, b)) {
            for (int cy = b.y0; cy <= b.y1; ++cy)
                for (int cx = b.x0; cx <= b.x1; ++cx) {
                    const int cell = cy * GridCells + cx;
                    for (int k = s.cellStart[cell]; k < s.cellStart[cell + 1]; ++k) {
                        const int i = s.cellIce[k];
                        if (i >= first) break;  // a cell lists its ice in order
                        if (Touches(*shot, *s.standing[i])) first = i;
                    }
                }
            for (int i : s.unbounded) {
                if (i >= first) break;
                if (Touches(*shot, *s.standing[i])) first = i;
            }
        } else {
            for (int i = 0; i < first && i < n; ++i)
                if (Touches(*shot, *s.standing[i])) first = i;
        }
        if (first != INT_MAX) s.freezes.push_back({first, shot});
    });

    // The pair walk freezes ice by ice, and under each ice shot by shot: the
    // new ice and the freed slots come in that order.
    std::stable_sort(s.freezes.begin(), s.freezes.end(),
                     [](const Freeze& a, const Freeze& b) { return a.ice < b.ice; });
    for (const Freeze& f : s.freezes) {
        FreezeShot(*f.shot);
        delete f.shot;
    }
}
