// The story game's play scene: it owns the stage and the play pools, and
// fixes the order of every pool pass, draw pass and hit pass of a frame.
#pragma once

#include "game/task/DrawList.h"

class Stage;

// A play scene. The frame loop calls Run once per frame.
class Body {
public:
    virtual char Run() = 0;      // the command letter, ' ' to stay
    virtual void Draw() = 0;     // one frame of normal play
    virtual bool Judge() = 0;    // the hit passes; true when play is over
    virtual void Update() = 0;   // the pool passes
    virtual ~Body() = default;
};

class Game_Body : public Body {
public:
    // The story game, on a Stage for SelectedStage.
    Game_Body();
    ~Game_Body() override;
    Game_Body(const Game_Body&) = delete;
    Game_Body& operator=(const Game_Body&) = delete;

    char Run() override;
    void Draw() override;
    bool Judge() override;
    void Update() override;

    void DrawIbent();
    void DrawIbentEnd();
    void DrawRoomChange();
    void FlushDrawList();

    Stage* stage = nullptr;
    DrawList drawList;

protected:
    // The shot game's scene brings its own stage.
    explicit Game_Body(Stage* playStage);

private:
    void DrawEventPools(bool withActors);
};

// Draws every member of a pool in list order, whether on screen or not.
class TaskPool;
void DrawPool(TaskPool* pool);
