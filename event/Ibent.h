// An event: a square of a room that starts a scripted scene when the player
// walks in, or (kind 1) when the room's boss is beaten.
#pragma once

#include "game/task/CMover.h"

class IbentScript;
class Stage;
struct IbentTextData;

class Ibent : public CMover {
public:
    // x, y: the square's top-left corner in world pixels; size its side.
    Ibent(float x, float y, float size, int kind, int number, int stageNumber);
    ~Ibent() override;  // frees the event's script holder

    bool CheckEnter();
    void Start();
    bool Step(IbentTextData& text);  // true when the event ended
    void End();
    void RunEndAtOnce();

    int kind = 0;
    unsigned char running = 0;
    int number = 0;
    int stageNumber = 0;
    float savedX = 0, savedY = 0;
    double savedCameraX = 0, savedCameraY = 0;
    int fadeCount = 0;
    IbentScript* script = nullptr;
};

// Draws the entry fade of a walk-in start and counts it down.
void DrawFade(Ibent& ibent);
// Centres the view on each player's world position as far as the room allows.
void ReplacePlayersAndCamera();
