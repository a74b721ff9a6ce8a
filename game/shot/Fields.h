// The translucent fields that steer other shots, and the three shots bound
// to them. Every object of Bullet001Pool counts as a field, whatever its
// class: a square of half-size `radius` for Bullet024 and Bullet025, a circle
// of that radius for Bullet026.
#pragma once

#include "game/shot/Bullet.h"

// A square field that grows to its half-size over 60 frames and stays put.
class Bullet023 : public Bullet001 {
public:
    explicit Bullet023(const ShotArgs& s);
    void Move() override;
    void Draw() override;

    short lifeFrames;
    float targetHalfSize;
};

// A circle field that waits, drifts, shrinks and throws out rings of Bullet026.
class Bullet027 : public Bullet001 {
public:
    explicit Bullet027(const ShotArgs& s);
    void Move() override;
    void Draw() override;

    short lifeFrames;
    short ringSize;
    short ringPeriod;  // <= 0: no rings
    float shrinkTotal;
};

// Reflects once off the edge of the square it is in.
class Bullet024 : public Bullet {
public:
    explicit Bullet024(const ShotArgs& s);
    void Move() override;

    unsigned char reflected = 0;
    unsigned char leftField = 0;
};

// Turns back at the field's edges until its release frame, then flies off.
class Bullet025 : public Bullet {
public:
    explicit Bullet025(const ShotArgs& s);
    void Move() override;
    void Draw() override;

    float speedCap;
    short releaseFrame;
    unsigned char released = 0;
};

// Bounces about inside circle fields.
class Bullet026 : public Bullet {
public:
    explicit Bullet026(const ShotArgs& s);
    Bullet026(int param, float x, float y, int kind, int colour, float radius, float speed, double angle);
    void Move() override;

    unsigned char insideField = 0;
    short insideFrames = 0;
};
