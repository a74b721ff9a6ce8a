// What stands in a room's way: solid tiles, decorations and pushable objects.
#pragma once

#include "game/task/CMover.h"

class TaskPool;

// A solid tile (1 or 16 to 24), drawn again in depth order.
class MapObject : public CMover {
public:
    MapObject(float x, float y, int kind, float size, int tileColumn, int tileRow);
    ~MapObject() override;
    void Move() override;
    void Draw() override;

    // The blocking box for a point: x within 16 of the tile's left edge, y
    // from 4 to 36 below its top (bounds included).
    static bool Blocks(const MapObject* object, const CMover* mover);

    int tileColumn;
    int tileRow;
    int kind;
};

// A pushable object: it slides away from a player who stands near it for a
// second, pushing other pushable objects and the player.
class MapObject001 : public CMover {
public:
    MapObject001(float x, float y);
    void Move() override;
    void Draw() override;

    bool Push(double dx, double dy);  // true when a solid tile stopped it
    void Shift(double dx, double dy);
    void PushPlayer();

    unsigned char sliding = 0;
    short slideCount = 0;
    double speed = 1.0;

private:
    // Takes each axis step that no solid tile refuses; true when one was refused.
    bool TakeSteps(double dx, double dy);
    // Counts the frames a player stands near; the 61st starts the slide.
    void WatchPlayers();
};

// A solid decoration on tile 25; kept with the pushable objects.
class MapObject002 : public MapObject001 {
public:
    MapObject002(float x, float y, float size);
    void Move() override;
    void Draw() override;
};

// True when some member of the pool lies closer than the two radii, centre to centre.
bool OverlapsPool(TaskPool* pool, const CMover* mover);
// Whether the mover touches a solid tile near it.
bool TouchesMapObject(const CMover* mover);
