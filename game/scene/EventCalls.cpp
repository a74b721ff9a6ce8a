// Stand-ins for the event layer: a stage without events, signs or window
// effects. The event layer's own sources replace this file.
#include "game/scene/EventCalls.h"

#include "game/stage/Stage.h"

bool StartWalkInIbent(Stage&) { return false; }
void RunIbentAtOnce() {}
bool StepIbent(Stage&) { return true; }
void DrawIbentFade() {}
void DrawIbentWindow(Stage&) {}
bool CheckTextIbent(Stage&) { return false; }
void StepTextIbent(Stage& stage) { stage.textIbentActive = 0; }
bool StartIbentAfterBoss(Stage&) { return false; }
void FreeIbentText(IbentTextData*) {}
bool PlaceIbent(float, float, float, int, int, int) { return true; }
void PlaceTextIbent(float, float, float, int) {}
void CreateWindowEffect(int, float, float, float, double) {}
