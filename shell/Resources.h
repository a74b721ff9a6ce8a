#pragma once

// The global handle tables every drawing routine indexes. -1 is a member
// missing from data.dat. A sheet's cells are consecutive handles, left to
// right and then top to bottom.

class Package;

// Common tables, filled at start-up and kept for the whole run.
extern unsigned ColorWhite;
extern unsigned ColorBlack;
extern unsigned ColorRed;
// 20, 15 and 25 pixels; [3] and [4] are copies of [1] and [2].
extern int FontHandle[5];
extern int MenuBackImage;
extern int TitleImage;
extern int TextImage[40];
extern int DigitImage[10];  // the digits 0 to 9
extern int StatusImage[8];
extern int EnemyHPGaugeImage[2];
extern int ArrowImage;
extern int MagicCircleImage[8];
extern int FukidasiImage[6];
extern int ItemImage[7];          // by item kind
extern int BulletImage[20][10];   // [shot graphic kind][colour]
extern int IceBulletImage[2];
extern int LazerImage[2];
extern int LazerSourceImage[2];
extern int CharacterSheet[4][32];  // [SelectedCharacter][cell]
extern int BomImage;
extern int GlowImage;

// Stage tables, filled by the Stage constructor for the stage being played.
extern int ZakoSheet[4][12];
extern int YureiSheet[2];
extern int BossSheet[9][32];
extern int IbentObjectSheet[2][32];
extern int SpellCardImage[4][10];  // [boss][phase]
extern int MapOverviewImage[25];
extern int TileImage[2][30];
extern int DecorImage[6];
extern int StageEffectImage[8];

constexpr int CommonMemberCount = 106;
constexpr int StageMemberCount[2] = {45, 72};

// The score data, then the colours, fonts, images and sound effects of the
// common tables; clears every sound-effect request.
void LoadStartupData();
void LoadCommonResources(Package& package);
// Stage 0 or 1; any other stage loads nothing.
void LoadStageResources(Package& package, int stage);
// Deletes exactly the handles LoadStageResources made for that stage.
void FreeStageResources(int stage);
