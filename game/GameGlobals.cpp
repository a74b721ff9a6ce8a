#include "game/GameGlobals.h"

int SelectedCharacter = 0;
int Nanido = 0;
int SelectedStage = 0;
int PlayerType = 0;

int Score = 0;
int GrazeCount = 0;
float IcePower = 0;
int RankGauge = 0;
int ShotMode = 0;
int IbentMode = 0;

double CameraX = 0;
double CameraY = 0;
float PlayerWorldX = 0;
float PlayerWorldY = 0;

int BossPhase = 0;
int BossPhaseCount = 4;
short PhaseTransitionTimer = 0;
int PhaseTimer = 0;
int PhaseTimeLimit = 0;
short FlagsTouched = 0;
int SpellBonus = 0;
int GrazeBonus = 0;
int SpecialBonus = 0;
int BossPhaseHP = 0;
unsigned char BossHPOut = 0;

int IbentNumber = 0;
unsigned char IbentStatus = 0;
unsigned char HyoujiStatus = 0;
unsigned char IbentFlag = 0;
int TranceCnt = 0;

short CurrentRoomRow = 0;
short CurrentRoomColumn = 0;

unsigned char KilledEnemies[5][5][30] = {};
int ItemTaken[30] = {};

int SavedHP = 1800;
short SavedBom = 3;
short SavedLives = 1;
short SavedDecoy = 3;
int SavedMapMode = 0;
short ExtendCount = 0;

double SpeedFactor() { return 0.75 + 0.75 * RankGauge / 2400; }

int ViewPixel(double v) {
    constexpr double far = 1 << 20;
    return static_cast<int>(v < -far ? -far : v > far ? far : v);
}
