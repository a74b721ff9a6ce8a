// What the play scene and the stage ask of the event layer (events, examine
// signs, window effects); event/EventCalls.cpp answers.
#pragma once

class Stage;
struct IbentTextData;

// A walk-in event whose square holds the player starts; true when one did.
bool StartWalkInIbent(Stage& stage);
// Shot game: the room's event under the entry point runs within the frame.
void RunIbentAtOnce();
// One frame of the running event; true in the frame in which it ended.
bool StepIbent(Stage& stage);
void DrawIbentFade();
void DrawIbentWindow(Stage& stage);
// An examine sign opens (true) with its text in stage.signText, never in the
// event's pageBuffer.
bool CheckTextIbent(Stage& stage);
// Turns and closes the open sign; clears textIbentActive and frees
// stage.signText when it closes.
void StepTextIbent(Stage& stage);
// After a beaten boss: the first event of kind 1 that is not already running
// starts, with its talk text in pageBuffer (freeing a text still held there).
// False when the room has none.
bool StartIbentAfterBoss(Stage& stage);
void FreeIbentText(IbentTextData* text);

// Placements of the room's event table. PlaceIbent answers false when the
// pool is full.
bool PlaceIbent(float x, float y, float size, int kind, int number, int stageNumber);
void PlaceTextIbent(float x, float y, float size, int section);
void CreateWindowEffect(int type, float x, float y, float speed, double heading);
