#include "shell/Resources.h"

#include <climits>
#include <string>
#include <vector>

#include "platform/DxLib.h"
#include "shell/Package.h"
#include "shell/ScoreFile.h"
#include "shell/SoundEffect.h"

unsigned ColorWhite;
unsigned ColorBlack;
unsigned ColorRed;
int FontHandle[5];
int MenuBackImage;
int TitleImage;
int TextImage[40];
int DigitImage[10];
int StatusImage[8];
int EnemyHPGaugeImage[2];
int ArrowImage;
int MagicCircleImage[8];
int FukidasiImage[6];
int ItemImage[7];
int BulletImage[20][10];
int IceBulletImage[2];
int LazerImage[2];
int LazerSourceImage[2];
int CharacterSheet[4][32];
int BomImage;
int GlowImage;

int ZakoSheet[4][12];
int YureiSheet[2];
int BossSheet[9][32];
int IbentObjectSheet[2][32];
int SpellCardImage[4][10];
int MapOverviewImage[25];
int TileImage[2][30];
int DecorImage[6];
int StageEffectImage[8];

namespace {

// One member of data.dat and where its handles go: a single image, a sheet
// of columns x rows cells, or a sound effect.
struct Member {
    std::string name;
    int* handles;
    int columns = 0;
    int rows = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    bool sound = false;

    int HandleCount() const { return columns > 0 ? columns * rows : 1; }
};

Member Image(std::string name, int* handle) { return {std::move(name), handle}; }
Member Sheet(std::string name, int* handles, int columns, int rows, int width, int height) {
    return {std::move(name), handles, columns, rows, width, height};
}
Member Sound(std::string name, int* handle) { return {std::move(name), handle, 0, 0, 0, 0, true}; }

std::string Numbered(const char* prefix, int number, const char* suffix, int width = 1) {
    std::string digits = std::to_string(number);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return prefix + digits + suffix;
}

std::vector<Member> CommonMembers() {
    static const char* const textNames[40] = {
        "data/text/story_mode.png", "data/text/config.png",       "data/text/cancel.png",
        "data/text/character.png",  "data/text/vessa.png",        "data/text/kiro.png",
        "data/text/tamsa.png",      "data/text/back.png",         "data/text/mode_select.png",
        "data/text/easy.png",       "data/text/normal.png",       "data/text/hard.png",
        "data/text/lunatic.png",    "data/text/keycon.png",       "data/text/jump.png",
        "data/text/bom.png",        "data/text/skip.png",         "data/text/slow.png",
        "data/text/pause.png",      "data/text/default.png",      "data/text/story_mode.png",
        "data/text/retry.png",      "data/text/give_up.png",      "data/text/stage_clear.png",
        "data/text/to_be_continue.png", "data/text/stop.png",     "data/text/goto_game.png",
        "data/text/goto_title.png", "data/menu/ScoreBar.png",     "data/text/frosk.png",
        "data/text/stage_1.png",    "data/text/stage_2.png",      "data/text/player_data.png",
        "data/text/score_one.png",  "data/text/score_two.png",    "data/text/score_three.png",
        "data/text/score_four.png", "data/text/score_five.png",   "data/text/score_new.png",
        "data/text/score_title.png",
    };
    static const char* const statusNames[8] = {
        "data/status/statusbar.png", "data/status/HP.png",      "data/status/HP2.png",
        "data/status/Jump.png",      "data/status/map_all.png", "data/status/ex_3.png",
        "data/status/hoshi.png",     "data/status/hoshi2.png",
    };
    static const char* const fukidasiNames[6] = {
        "data/eff/hukidasi2.png",   "data/eff/hatena.png", "data/eff/ase.png",
        "data/eff/exclamation.png", "data/eff/onpu.png",   "data/eff/onpu_batu.png",
    };
    static const char* const itemNames[7] = {
        "data/item/power2.png", "data/item/point2.png", "data/item/point_b2.png", "data/item/bom2.png",
        "data/item/ex_1.png",   "data/item/ex_2.png",   "data/item/ex_3.png",
    };
    struct BulletSheet {
        int row;
        const char* name;
        int cells, width, height;
    };
    static const BulletSheet bulletSheets[] = {
        {0, "data/bullet/b0.png", 5, 76, 76},    {1, "data/bullet/b1.png", 6, 22, 22},
        {2, "data/bullet/hosi.png", 9, 19, 19},  {3, "data/bullet/b3.png", 5, 19, 34},
        {4, "data/bullet/b4.png", 10, 38, 38},   {5, "data/bullet/b5.png", 5, 14, 16},
        {6, "data/bullet/b6.png", 5, 18, 18},    {7, "data/bullet/b7.png", 9, 16, 16},
        {8, "data/bullet/b8.png", 10, 12, 18},   {9, "data/bullet/b9.png", 5, 13, 19},
        {10, "data/bullet/b10.png", 8, 8, 8},    {11, "data/bullet/b11.png", 8, 35, 32},
        {12, "data/bullet/b12.png", 6, 22, 22},  {13, "data/bullet/b13.png", 10, 22, 22},
        {14, "data/bullet/onpu.png", 5, 24, 24}, {16, "data/bullet/hosi2.png", 9, 38, 38},
    };
    static const char* const soundNames[8] = {
        "data/SE/select.wav",    "data/SE/cancel.wav", "data/SE/cursor.wav",       "data/SE/kaiwa.wav",
        "data/SE/spellcard.wav", "data/SE/chage.wav",  "data/SE/enemy_shot.wav",   "data/SE/ptyu.wav",
    };

    std::vector<Member> list;
    list.push_back(Image("data/menu/menu.png", &MenuBackImage));
    list.push_back(Image("data/menu/title.png", &TitleImage));
    for (int i = 0; i < 40; ++i) list.push_back(Image(textNames[i], &TextImage[i]));
    list.push_back(Sheet("data/text/number.png", DigitImage, 10, 1, 16, 24));
    for (int i = 0; i < 8; ++i) list.push_back(Image(statusNames[i], &StatusImage[i]));
    list.push_back(Image("data/enemy/HPgage1.png", &EnemyHPGaugeImage[0]));
    list.push_back(Image("data/enemy/HPgage2.png", &EnemyHPGaugeImage[1]));
    list.push_back(Image("data/eff/yajirusi.png", &ArrowImage));
    list.push_back(Sheet("data/eff/maho2.png", MagicCircleImage, 4, 2, 64, 64));
    for (int i = 0; i < 6; ++i) list.push_back(Image(fukidasiNames[i], &FukidasiImage[i]));
    for (int i = 0; i < 7; ++i) list.push_back(Image(itemNames[i], &ItemImage[i]));
    for (const BulletSheet& b : bulletSheets)
        list.push_back(Sheet(b.name, BulletImage[b.row], b.cells, 1, b.width, b.height));
    list.push_back(Image("data/bullet/bird2.png", &BulletImage[17][0]));
    list.push_back(Image("data/bullet/bird1.png", &BulletImage[17][1]));
    list.push_back(Image("data/bullet/oodama.png", &BulletImage[17][2]));
    list.push_back(Image("data/bullet/iceBullet.png", &IceBulletImage[0]));
    list.push_back(Image("data/bullet/iceBullet2.png", &IceBulletImage[1]));
    list.push_back(Sheet("data/bullet/l0.png", LazerImage, 2, 1, 30, 460));
    list.push_back(Sheet("data/bullet/l0_moto.png", LazerSourceImage, 2, 1, 70, 70));
    list.push_back(Sheet("data/char/vessa.png", CharacterSheet[0], 4, 8, 48, 48));
    list.push_back(Sheet("data/char/kiro.png", CharacterSheet[1], 4, 8, 48, 48));
    list.push_back(Sheet("data/char/tamsa.png", CharacterSheet[2], 4, 8, 48, 48));
    list.push_back(Sheet("data/enemy/frosk.png", CharacterSheet[3], 4, 8, 64, 64));
    list.push_back(Image("data/item/bom_han.png", &BomImage));
    list.push_back(Image("data/eff/kou2.png", &GlowImage));
    for (int i = 0; i < 8; ++i) list.push_back(Sound(soundNames[i], &SoundEffectHandle[i]));
    list.push_back(Sound("data/SE/lazer.wav", &SoundEffectHandle[SeLazer]));
    return list;
}

void AddSpellCards(std::vector<Member>& list, int row, int first, int last) {
    for (int n = first; n <= last; ++n)
        list.push_back(Image(Numbered("data/spellcard/spellcard", n, ".png", 2), &SpellCardImage[row][n - first]));
}

std::vector<Member> StageMembers(int stage) {
    std::vector<Member> list;
    if (stage != 0 && stage != 1) return list;
    static const char* const zakoNames[4] = {
        "data/enemy/zako_b.png", "data/enemy/zako_g.png", "data/enemy/zako_r.png", "data/enemy/zako_y.png"};
    for (int i = 0; i < 4; ++i) list.push_back(Sheet(zakoNames[i], ZakoSheet[i], 3, 4, 48, 48));
    if (stage == 1) list.push_back(Sheet("data/enemy/yurei.png", YureiSheet, 2, 1, 32, 32));

    if (stage == 0) {
        static const char* const bossNames[4] = {"data/enemy/glimra.png", "data/enemy/noctel.png",
                                                 "data/enemy/warbel.png", "data/enemy/frosk.png"};
        for (int i = 0; i < 4; ++i) list.push_back(Sheet(bossNames[i], BossSheet[i], 4, 8, 64, 64));
    } else {
        static const char* const bossNames[5] = {"data/enemy/frosk.png", "data/enemy/bonzu.png",
                                                 "data/enemy/bonzu.png", "data/enemy/kadavo.png",
                                                 "data/enemy/warbel.png"};
        for (int i = 0; i < 5; ++i) list.push_back(Sheet(bossNames[i], BossSheet[i], 4, 8, 64, 64));
        static const char* const wispaNames[4] = {"data/enemy/wispa_b.png", "data/enemy/wispa_g.png",
                                                  "data/enemy/wispa_r.png", "data/enemy/wispa_y.png"};
        for (int i = 0; i < 4; ++i) list.push_back(Sheet(wispaNames[i], BossSheet[5 + i], 4, 8, 48, 48));
    }

    if (stage == 0)
        list.push_back(Sheet("data/ibentobject/musi.png", IbentObjectSheet[0], 4, 8, 32, 32));
    else
        list.push_back(Sheet("data/enemy/warbel.png", IbentObjectSheet[0], 4, 8, 64, 64));
    static const char* const actorNames[4] = {"data/ibentobject/hotarubi.png", "data/eff/yamiyami.png",
                                              "data/ibentobject/shine.png", "data/ibentobject/kaeru.png"};
    for (int i = 0; i < 4; ++i) list.push_back(Image(actorNames[i], &IbentObjectSheet[1][i]));

    AddSpellCards(list, 0, 0, 3);
    if (stage == 0) {
        AddSpellCards(list, 1, 4, 6);
        AddSpellCards(list, 2, 7, 10);
        AddSpellCards(list, 3, 11, 14);
    } else {
        AddSpellCards(list, 1, 15, 18);
        AddSpellCards(list, 2, 7, 10);
        AddSpellCards(list, 3, 19, 21);
    }

    list.push_back(Sheet(stage == 0 ? "data/map/mapall.png" : "data/map/mapall2.png", MapOverviewImage, 5, 5,
                         40, 40));

    static const char* const grassNames[3] = {"data/map/grassy_a.png", "data/map/tree_1.png",
                                              "data/map/grassy_a_tree_1.png"};
    for (int i = 0; i < 3; ++i) list.push_back(Image(grassNames[i], &TileImage[0][i]));
    if (stage == 1) {
        for (int i = 0; i <= 12; ++i)
            list.push_back(Image(Numbered("data/map/ishidatami_", i, ".png"), &TileImage[0][3 + i]));
        for (int i = 1; i <= 9; ++i)
            list.push_back(Image(Numbered("data/map/fence_a", i, ".png"), &TileImage[0][15 + i]));
    }
    for (int i = 0; i < 3; ++i) list.push_back(Image(grassNames[i], &TileImage[1][i]));
    if (stage == 1) list.push_back(Image("data/map/grassy_a_tree_1.png", &TileImage[1][3]));

    list.push_back(Image("data/map/mashA_l.png", &DecorImage[0]));
    list.push_back(Image("data/map/mashA_r.png", &DecorImage[1]));
    list.push_back(Image("data/map/kanban.png", &DecorImage[2]));
    if (stage == 1) list.push_back(Image("data/map/gravestone_A.png", &DecorImage[5]));

    if (stage == 0) {
        list.push_back(Image("data/eff/hotarubi.png", &StageEffectImage[0]));
        list.push_back(Image("data/eff/yami3.png", &StageEffectImage[1]));
        list.push_back(Image("data/eff/hukidasi2.png", &StageEffectImage[2]));
        list.push_back(Image("data/eff/yami2.png", &StageEffectImage[4]));
        list.push_back(Image("data/eff/kou2.png", &StageEffectImage[5]));
        list.push_back(Image("data/eff/yuki.png", &StageEffectImage[6]));
        list.push_back(Image("data/eff/torime.png", &StageEffectImage[7]));
    } else {
        list.push_back(Image("data/eff/halvane.png", &StageEffectImage[0]));
        list.push_back(Image("data/eff/halvane_.png", &StageEffectImage[1]));
        list.push_back(Image("data/eff/halvane_2.png", &StageEffectImage[2]));
        list.push_back(Image("data/eff/halvane_3.png", &StageEffectImage[3]));
    }
    return list;
}

void Decode(const Member& member, const PackageEntry& entry) {
    // Sizes past int cannot be handed to the decoders; such a member cannot be decoded.
    const int size = entry.size <= INT_MAX ? static_cast<int>(entry.size) : -1;
    if (member.sound) {
        *member.handles = size < 0 ? -1 : LoadSoundMemByMemImage(entry.data, size);
    } else if (member.columns == 0) {
        *member.handles = size < 0 ? -1 : CreateGraphFromMem(entry.data, size);
    } else {
        const int cells = member.HandleCount();
        const bool cut = size >= 0 && CreateDivGraphFromMem(entry.data, size, cells, member.columns, member.rows,
                                                             member.cellWidth, member.cellHeight,
                                                             member.handles) != -1;
        // A sheet that failed must not keep the handles of an earlier load.
        if (!cut)
            for (int i = 0; i < cells; ++i) member.handles[i] = -1;
    }
}

void LoadMembers(const Package& package, const std::vector<Member>& list) {
    for (const Member& member : list) {
        PackageEntry entry;
        if (package.GetEntry(member.name.c_str(), entry)) {
            Decode(member, entry);
        } else {
            for (int i = 0; i < member.HandleCount(); ++i) member.handles[i] = -1;
        }
    }
}

}  // namespace

void LoadStartupData() {
    delete CurrentScoreData;
    CurrentScoreData = new ScoreData;
    InitScoreData(*CurrentScoreData);
    LoadScoreFile();
    {
        Package package;
        LoadCommonResources(package);
    }
    ClearSoundEffectRequests();
}

void LoadCommonResources(Package& package) {
    ColorWhite = GetColor(255, 255, 255);
    ColorBlack = GetColor(0, 0, 0);
    ColorRed = GetColor(255, 0, 0);
    // "HGPｺﾞｼｯｸE"
    const char* face = "HGP\xBA\xDE\xBC\xAF\xB8\x45";
    FontHandle[0] = CreateFontToHandle(face, 20, 2, DX_FONTTYPE_ANTIALIASING_EDGE);
    FontHandle[1] = CreateFontToHandle(face, 15, 2, DX_FONTTYPE_ANTIALIASING_EDGE);
    FontHandle[2] = CreateFontToHandle(face, 25, 2, DX_FONTTYPE_ANTIALIASING_EDGE);
    FontHandle[3] = FontHandle[1];
    FontHandle[4] = FontHandle[2];

    package.Open();
    LoadMembers(package, CommonMembers());
}

void LoadStageResources(Package& package, int stage) {
    package.Open();
    LoadMembers(package, StageMembers(stage));
}

void FreeStageResources(int stage) {
    for (const Member& member : StageMembers(stage))
        for (int i = 0; i < member.HandleCount(); ++i) DeleteGraph(member.handles[i]);
}
