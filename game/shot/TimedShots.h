// Shots that fly alone and change speed, heading or look on a schedule
// counted in their own frames: they stop, wait, turn, aim at the player,
// speed up to a cap or change colour.
#pragma once

#include "game/shot/Bullet.h"

// Turns for A frames and changes speed for B frames.
class Bullet002 : public Bullet {
public:
    explicit Bullet002(const ShotArgs& s);
    void Move() override;

    int turnFrames;
    int accelFrames;
};

// Takes a new heading, a new speed and a new look each at its own frame.
class Bullet003 : public Bullet {
public:
    explicit Bullet003(const ShotArgs& s);
    Bullet003(int param, float x, float y, int kind, float radius, int A, int B, int G, int lookCode, int D,
              unsigned char bombProof, double angle, double turn, double speed, double accel, int colour);
    void Move() override;

    int angleFrame;
    int speedFrame;
    int lookFrame;
    int lookCode;    // kind x 10 + colour
    int deathFrame;  // -1: never
};

// Turns between two frames and changes speed at a third.
class Bullet004 : public Bullet {
public:
    explicit Bullet004(const ShotArgs& s);
    void Move() override;

    int turnEnd;
    int speedFrame;
    int turnStart;
};

// Sways 20 degrees to either side of its heading and lives 300 frames.
class Bullet008 : public Bullet {
public:
    explicit Bullet008(const ShotArgs& s);
    Bullet008(int param, float x, float y, int kind, float radius, double angle, double turn, double speed,
              double accel, unsigned char bombProof, int colour);
    void Move() override;
    void Draw() override;
};

// Stops, turns 45 degrees, and sets off again at a newly scaled speed.
class Bullet009 : public Bullet {
public:
    explicit Bullet009(const ShotArgs& s);
    void Move() override;

    double launchSpeed;
    int side;
};

// A swaying dark glow.
class Bullet010 : public Bullet {
public:
    explicit Bullet010(const ShotArgs& s);
    void Move() override;
    void Draw() override;
};

// Stops, aims at the player, and sets off again.
class Bullet011 : public Bullet {
public:
    explicit Bullet011(const ShotArgs& s);
    void Move() override;
};

// Stops at a chosen frame; at 150 turns, speeds off and curves for 100 frames.
class Bullet012 : public Bullet {
public:
    explicit Bullet012(const ShotArgs& s);
    void Move() override;

    double turnAdd;
    double newSpeed;
    int stopFrame;
    int side;
};

// Comes to rest with another look, and 300 frames later leaves on a new heading.
class Bullet013 : public Bullet {
public:
    explicit Bullet013(const ShotArgs& s);
    void Move() override;

    double newAngle;
    double newSpeed;
    int restFrame;
};

// Slows evenly for a number of frames, then takes a later speed at its release frame.
class Bullet016 : public Bullet {
public:
    explicit Bullet016(const ShotArgs& s);
    Bullet016(int param, float x, float y, int kind, float radius, int A, int B, double angle, double turn,
              double speed, double accel, unsigned char bombProof, int colour);
    void Move() override;

    double laterSpeed;
    double decelStep;
    int releaseFrame;
    int decelFrames;
};

// Waits at speed 0, starts at its start frame and grows x1.05 up to a cap.
class Bullet022 : public Bullet {
public:
    Bullet022(int param, float x, float y, float radius, int startFrame, double angle, double turn,
              double startSpeed, double speedCap, int colour, int kind);
    void Move() override;

    double speedCap;
    double startSpeed;
    int startFrame;

protected:
    Bullet022(int param, float x, float y, int kind, int colour, float radius, unsigned char bombProof, int startFrame,
              double angle, double turn, double startSpeed, double speedCap, double accel);
};

// Bullet022's flight, drawn growing into view.
class Bullet033 : public Bullet022 {
public:
    explicit Bullet033(const ShotArgs& s);
    Bullet033(int param, float x, float y, int kind, float radius, int startFrame, double angle, double turn,
              double startSpeed, double speedCap, unsigned char bombProof, int colour);
    void Draw() override;
};

// Grows x1.05 up to a cap and changes its look at a chosen frame, with a flash.
class Bullet029 : public Bullet {
public:
    explicit Bullet029(const ShotArgs& s);
    void Move() override;
    void Draw() override;

    short lookFrame;
    short newKind;
    short newColour;
    double speedCap;
};

// Takes a new speed at a chosen frame, growing x1.05 up to a cap from 14 frames before.
class Bullet034 : public Bullet {
public:
    explicit Bullet034(const ShotArgs& s);
    void Move() override;

    int speedFrame;
    double speedCap;
};

// Pauses 30 frames once and turns during its 50th to 149th moving frames.
class Bullet035 : public Bullet {
public:
    explicit Bullet035(const ShotArgs& s);
    void Move() override;

    int pauseFrame;
    int movedFrames = 0;
    int side;
    unsigned char moving = 1;
};

// Grows x1.01 up to a cap from 30 frames after its start frame.
class Bullet037 : public Bullet {
public:
    explicit Bullet037(const ShotArgs& s);
    void Move() override;
    void Draw() override;

    double speedCap;
    int accelStart;
};

// The big orb: slows, twice aims at a point near the player, speeds up to a cap.
class Bullet038 : public Bullet {
public:
    explicit Bullet038(const ShotArgs& s);
    void Move() override;
    void Draw() override;

    double speedCap;
    int aimFrame;

private:
    void AimNearPlayer(int spread);
};
