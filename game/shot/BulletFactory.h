// The two factories through which enemies and bosses fire: a type number and
// one uniform set of arguments name every shot of the game.
#pragma once

// Makes one shot of the type, or nothing (an unknown type, or a full pool);
// the launch speed is scaled by the speed factor of this moment.
void CreateBullet(int A, int B, int type, int param, float x, float y, int kind, int colour, int G, double angle,
                  double turn, double speed, double accel);

// The same for the types 0, 1, 2, 5, 6 and 8, scaled by the creator's own
// copy of the speed factor, read at every call.
void CreateBulletScaled(int param, int colour, int kind, const double* factor, int type, float x, float y,
                        double angle, double turn, double speed, double accel);
