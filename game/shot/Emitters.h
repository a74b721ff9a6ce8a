// Sources of whole volleys: the flower that unfolds petal rings and homes,
// the two pulsing orbs, the contracting burst emitter and the counter-burst
// an ordinary enemy leaves when it dies in the shot game.
#pragma once

#include "game/shot/Bullet.h"

// Slides down into place over 40 frames, opens its petal rings, then homes on
// the player for at most 200 frames.
class Bullet015 : public Bullet {
public:
    explicit Bullet015(const ShotArgs& s);
    void Move() override;
    void Draw() override;

    int climbFrames = 40;
    int rings = 1;
    int side;
    double maxRings;
    double climbOffset = 100;  // the drawn height above it, later the homing frames left
    double spin = 0;

private:
    void DrawPetal(int image, double px, double py, double rotation) const;
};

// A shrinking orb that flies 60 frames and lays a ring of resting shots every 80.
class Bullet032 : public Bullet {
public:
    explicit Bullet032(const ShotArgs& s);
    void Move() override;
    void Draw() override;

    double pulse = 0;
    float orbScale = 2.0f;
    short volleySize;

protected:
    template <class Volley>
    void OrbFrame(Volley&& volley);
};

// The orb again, spraying shots near the player every 20 frames.
class Bullet036 : public Bullet032 {
public:
    explicit Bullet036(const ShotArgs& s);
    void Move() override;
};

// An invisible emitter whose firing point turns and draws in, laying bursts
// of waiting shots every third frame for 150 frames.
class Bullet031 : public Bullet001 {
public:
    explicit Bullet031(const ShotArgs& s);
    void Move() override;

    int shotColour;
    int fireDistance;
    int sideOffset;
    int burstSize;
    int shotStart;
    float contraction;
    double fireAngle;
    double spin = 0;
};

// The counter-burst: for 50 frames, every fifth, one waiting shot per
// difficulty step aimed at the player from a point near it. Never drawn.
class Bullet039 : public Bullet001 {
public:
    Bullet039(float x, float y, double angle, double turnStep, double speed, double accelStep);
    void Move() override;
    void Draw() override {}
};

// The maker for a dying enemy's counter-burst.
void MakeBullet039(float x, float y, double angle, double turnStep, double speed, double accelStep);
