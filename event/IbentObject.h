// Event actors: the figures an event's script puts on the stage and moves.
// They live in IbentObjectPool, move only when the script runs them, are
// drawn only while an event runs and take part in no hit test.
#pragma once

#include "game/task/CMover.h"

class IbentObject : public CMover {
public:
    // World pixels; muki -1 shows the pose cell.
    IbentObject(float x, float y, int row, int pose, float radius, int muki);

    void Move() override;
    void Draw() override;

    // An eased move by (dx, dy) over n steps; fewer than 1 step starts none.
    void StartMove(int n, double dx, double dy);
    void StepMove();

    int row = 0;   // sheet row; shot kind of an IbentBullet, icon of a balloon
    int pose = 0;  // cell shown while muki is -1; shot colour of an IbentBullet
    int muki = 0;  // cell shown, 0..31
    double drawAngle = 0;
    double easeVX = 0, easeVY = 0;
    double easeAX = 0, easeAY = 0;
    int easeLeft = 0;
    int easeOn = 0;
    int easeTotal = 0;
    double easeFromX = 0, easeFromY = 0;
};

// A speech balloon that rises, opens and then shows its icon.
class FukidasiEffect : public IbentObject {
public:
    FukidasiEffect(float x, float y, int icon, int life);

    void Move() override;
    void Draw() override;

    int life = 0;
    double widthScale = 0.1;
    double heightScale = 0.5;
    float lift = 0;
};

// A puppet drawn with a shot's image.
class IbentBullet : public IbentObject {
public:
    IbentBullet(float x, float y, int kind, int colour, double scale, double drawAngle);

    void Draw() override;

    double scale = 1;
};

// A puppet drawn with a boss's sheet; its pose and angle are kept, not shown.
class IbentBoss : public IbentObject {
public:
    IbentBoss(float x, float y, int row, int pose, double scale, double drawAngle);

    void Draw() override;

    double scale = 1;
};

// The first free slot of IbentObjectPool, or null.
void* TakeIbentObjectSlot();

// The makers the script functions call; each reports through RecordMake
// (kind = row, shot kind or icon; colour = pose or shot colour; param = the
// cell shown, or a balloon's life) and makes nothing when the pool is full.
void CreateIbentObject(float x, float y, int row, int pose, int muki);
void CreateFukidasiEffect(float x, float y, int icon, int life);
void CreateIbentBullet(float x, float y, int kind, int colour, double scale, double drawAngle);
void CreateIbentBoss(float x, float y, int row, int pose, double scale, double drawAngle);
