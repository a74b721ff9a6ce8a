// The play state that menus, play scenes, stages, players, enemies, shots
// and events share. Globals by design: every part of a frame reads them.
#pragma once

// Play selection, written by the menus and read when play starts.
extern int SelectedCharacter;  // 0..2 story characters, 3 the shot game
extern int Nanido;             // difficulty, 0 easy .. 3 lunatic
extern int SelectedStage;      // 0 or 1
extern int PlayerType;         // shot-game abilities: 0 freeze+bomb, 1 jump+freeze, 2 bomb+jump, else all

// Play state.
extern int Score;
extern int GrazeCount;
extern float IcePower;
extern int RankGauge;       // capped at (Nanido + 1) x 300
extern int ShotMode;        // set while the shot game is played
extern int IbentMode;       // set while a scripted event runs
// The speed factor of enemy shots, 0.75 + 0.75 x RankGauge / 2400, taken
// from the gauge of the moment, so it never lags behind a graze, a hit or an item.
double SpeedFactor();

// The view: world position of the top-left corner of the 640 x 480 view.
extern double CameraX;  // 0..640
extern double CameraY;  // 0..800
// A view position as a pixel for the integer draw calls. Things a damaged
// table placed may lie past any int; they stay far off the view instead.
int ViewPixel(double v);
// The player's world position, which enemies and bosses aim at.
extern float PlayerWorldX;
extern float PlayerWorldY;

// Boss battle state shared by the stage, the bosses and the player's shots.
extern int BossPhase;
extern int BossPhaseCount;
extern short PhaseTransitionTimer;
extern int PhaseTimer;
extern int PhaseTimeLimit;
extern short FlagsTouched;
extern int SpellBonus;
extern int GrazeBonus;
extern int SpecialBonus;
extern int BossPhaseHP;
extern unsigned char BossHPOut;

// Event variables, read and written by event scripts.
extern int IbentNumber;
extern unsigned char IbentStatus;
extern unsigned char HyoujiStatus;
extern unsigned char IbentFlag;
extern int TranceCnt;

// The current room, copies of the stage's roomRow and roomColumn.
extern short CurrentRoomRow;
extern short CurrentRoomColumn;

// Room memory of the running stage.
extern unsigned char KilledEnemies[5][5][30];
extern int ItemTaken[30];

// Player values carried from room to room.
extern int SavedHP;
extern short SavedBom;
extern short SavedLives;
extern short SavedDecoy;
extern int SavedMapMode;
extern short ExtendCount;
