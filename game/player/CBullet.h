// The player's shot in the shot game, kept in CBulletPool. Enemies judge its
// hits from their side.
#pragma once

#include "game/task/CMover.h"

class CBullet : public CMover {
public:
    // On a slot the caller took from CBulletPool.
    CBullet(float x, float y, float angle, float speed, float radius);
    void Move() override;
    void Draw() override;

    float speed;
};

// A shot lives inside the room less a margin of 16 pixels.
inline bool InsidePlayerShotRoom(float x, float y) { return x >= 16 && x <= 1264 && y >= 16 && y <= 1264; }
