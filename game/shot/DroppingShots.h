// Shots that leave other shots behind them as they fly, or break up: the
// swaying dropper, the three-way and eight-way splitters, the droppers of
// resting shots and the two birds.
#pragma once

#include "game/shot/Bullet.h"

// Sways a radian to either side and, when made with a positive turn, drops a
// small shot every 30 frames into a quarter turn that advances each drop.
class Bullet005 : public Bullet {
public:
    explicit Bullet005(const ShotArgs& s);
    Bullet005(int param, float x, float y, float radius, double angle, double turn, double speed, double accel,
              unsigned char bombProof, int colour, int kind);
    void Move() override;
    void Draw() override;

    int dropsOn;
};

// The maker the attack routines call for a Bullet005 of their own making.
void MakeBullet005(int param, float x, float y, float radius, double angle, double turn, double speed, double accel,
                   unsigned char bombProof, int colour, int kind);

// Stops, turns 10 degrees, stops again and splits into three on one line.
class Bullet006 : public Bullet {
public:
    explicit Bullet006(const ShotArgs& s);
    void Move() override;
    void Draw() override;
};

// Comes to rest 30 frames before its burst frame, then bursts into eight.
class Bullet014 : public Bullet {
public:
    explicit Bullet014(const ShotArgs& s);
    void Move() override;

    int burstFrame;
};

// Leaves a resting Bullet016 once a period, which later flies on at its speed.
class Bullet017 : public Bullet {
public:
    explicit Bullet017(const ShotArgs& s);
    void Move() override;

    int dropPhase;
    int dropPeriod;  // <= 0: no drops
};

// As Bullet017, the drops heading into a quarter turn that rotates.
class Bullet018 : public Bullet {
public:
    explicit Bullet018(const ShotArgs& s);
    void Move() override;

    short dropPhase;
    short dropPeriod;  // <= 0: no drops
    short quarter = 0;
};

// A bird over a magic circle that drops resting pairs to either side.
class Bullet020 : public Bullet {
public:
    explicit Bullet020(const ShotArgs& s);
    void Move() override;
    void Draw() override;

    short dropStart;
    short dropPeriod;  // <= 0: no drops
};

// A homing bird that drops accelerating pairs.
class Bullet021 : public Bullet020 {
public:
    explicit Bullet021(const ShotArgs& s);
    void Move() override;

    int sideDrops;
    int homingFrames;
};
