#include "game/stage/MapObjectGrid.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "game/stage/MapObject.h"

bool UseMapObjectGrid = true;

namespace {

constexpr int GridTiles = 40;  // a room is 40 x 40 tiles

struct Grid {
    std::vector<const MapObject*> cells[GridTiles][GridTiles];
    // Bit c of filled[r] is set while cell (c, r) holds an object, so that a
    // query reads only the cells of its window that hold something.
    std::uint64_t filled[GridTiles] = {};
    // Objects filed under a tile outside the room, checked on every query.
    std::vector<const MapObject*> outside;
    int count = 0;
};

Grid& TheGrid() {
    static Grid grid;
    return grid;
}

bool InGrid(int col, int row) { return col >= 0 && col < GridTiles && row >= 0 && row < GridTiles; }

std::vector<const MapObject*>& CellOf(Grid& g, const MapObject* o) {
    return InGrid(o->tileColumn, o->tileRow) ? g.cells[o->tileRow][o->tileColumn] : g.outside;
}

}  // namespace

namespace MapObjectGrid {

void Add(const MapObject* object) {
    Grid& g = TheGrid();
    CellOf(g, object).push_back(object);
    if (InGrid(object->tileColumn, object->tileRow))
        g.filled[object->tileRow] |= std::uint64_t(1) << object->tileColumn;
    ++g.count;
}

void Remove(const MapObject* object) {
    Grid& g = TheGrid();
    std::vector<const MapObject*>& cell = CellOf(g, object);
    auto it = std::find(cell.begin(), cell.end(), object);
    if (it == cell.end()) return;
    cell.erase(it);
    if (cell.empty() && InGrid(object->tileColumn, object->tileRow))
        g.filled[object->tileRow] &= ~(std::uint64_t(1) << object->tileColumn);
    --g.count;
}

bool Touches(int col, int row, const CMover* mover) {
    const Grid& g = TheGrid();
    if (g.count == 0) return false;
    for (const MapObject* o : g.outside)
        if (o->tileColumn >= col - 1 && o->tileColumn <= col + 1 && o->tileRow >= row - 1 &&
            o->tileRow <= row + 1 && MapObject::Blocks(o, mover))
            return true;
    // The window col - 1 .. col + 1 clipped to the grid; computed in long so
    // that a column at the edge of the int range cannot overflow.
    const long c0 = std::max(0L, col - 1L), c1 = std::min(GridTiles - 1L, col + 1L);
    const long r0 = std::max(0L, row - 1L), r1 = std::min(GridTiles - 1L, row + 1L);
    if (c0 > c1) return false;
    const std::uint64_t columns = ((std::uint64_t(2) << (c1 - c0)) - 1) << c0;
    for (long r = r0; r <= r1; ++r)
        for (std::uint64_t bits = g.filled[r] & columns; bits != 0; bits &= bits - 1)
            for (const MapObject* o : g.cells[r][std::countr_zero(bits)])
                if (MapObject::Blocks(o, mover)) return true;
    return false;
}

}  // namespace MapObjectGrid
