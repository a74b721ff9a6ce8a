// The spread of the freeze in the shot game: an enemy shot that touches
// standing ice freezes too.
#pragma once

// For each standing ice whose first flash is over (IcePool's list order),
// each on-screen enemy shot of BulletPool (list order) touching it freezes:
// a new Ice where it stood, its score, and the shot is gone. A shot touching
// several ices is thus taken by the first of them. The pairs are found on a
// grid over the room; the freezes happen in the order of the plain pair walk.
void JudgeIceChain();
