// A frozen enemy shot in the shot game, kept in IcePool. It stands where the
// shot was until the freeze ends, then melts away.
#pragma once

#include <cstdint>

#include "game/task/CMover.h"

class Ice : public CMover {
public:
    // On a slot the caller took from IcePool.
    Ice(float x, float y, float angle, int kind, int colour, float radius);
    void Move() override;
    void Draw() override;

    int kind;      // the frozen shot's kind (row of BulletImage)
    int colour;    // its colour (column of BulletImage)
    int16_t vanish;  // melting countdown; 0 while standing
    int16_t flash;   // counted down by the draws; standing ice spreads the freeze once it is 0
};

// Frames an ice takes to melt, and the flash of a new one.
constexpr int16_t IceMeltFrames = 20;
constexpr int16_t IceFlashFrames = 7;

// The melting animation of an ice, the same as a vanishing enemy shot's.
void DrawVanishing(const Ice& ice);

// Freezes an enemy shot: an Ice where it stands when IcePool has room, and
// its score either way (to the phase's graze bonus while a boss phase runs).
// The caller deletes the shot.
class Bullet;
void FreezeShot(const Bullet& shot);
