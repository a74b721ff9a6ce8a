// An examine sign: a tile of the room whose talk text opens when the player
// stands close, faces it and presses decide.
#pragma once

#include "game/task/CMover.h"

class MyShip;

class TextIbent : public CMover {
public:
    // x, y: world pixels of the sign's point; size: the side of its blocking square.
    TextIbent(float x, float y, float size, int section);
    ~TextIbent() override = default;
    void Move() override { UpdateOnScreen(); }
    void Draw() override;

    bool CheckExamine() const;

    int section = -1;  // -1 shows the whole sign file
    unsigned char active = 0;
    int screenGraph = -1;
    short closeCount = 0;
};

// The player faces the point and has just pressed decide.
bool IsFacingPoint(const MyShip& player, float x, float y);
