// The map objects of the room filed by their tile, so that the wall test of
// a shot looks at the nine tiles around it instead of at every map object.
// Map objects never move; each files itself when made and leaves when
// destroyed, so the grid always holds exactly the objects of MapObjectPool.
#pragma once

class CMover;
class MapObject;

// Off only to measure the scan it replaces.
extern bool UseMapObjectGrid;

namespace MapObjectGrid {

void Add(const MapObject* object);
void Remove(const MapObject* object);

// Whether a map object of the tiles col - 1 .. col + 1 by row - 1 .. row + 1
// blocks the mover: the answer of the scan over MapObjectPool.
bool Touches(int col, int row, const CMover* mover);

}  // namespace MapObjectGrid
