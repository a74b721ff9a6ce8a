// The pictures of our data set where the game draws them: every map object,
// sign, flag and item of both stages shows over the area that its hit test
// uses, and not far beyond it; the shot pictures leave their shadows in view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "event/TextIbent.h"
#include "game/GameGlobals.h"
#include "game/player/Item.h"
#include "game/scene/PlayPasses.h"
#include "game/shot/Bullet.h"
#include "game/stage/BossFlag.h"
#include "game/stage/MapObject.h"
#include "game/stage/Stage.h"
#include "game/stage/StageTables.h"
#include "game/task/PlayPools.h"
#include "platform/Headless.h"
#include "platform/PngImage.h"
#include "shell/Package.h"
#include "shell/Resources.h"
#include "support/PlayHarness.h"

namespace {

// One image handle's pixels: its member decoded, and the cell it shows.
struct Cell {
    const platform::RgbaImage* image;
    int x, y, w, h;
    int Alpha(int u, int v) const {
        if (u < 0 || v < 0 || u >= w || v >= h) return 0;
        return image->pixels[((y + v) * image->width + x + u) * 4 + 3];
    }
};

// An image drawn centred on a world point at a scale, unturned.
struct Drawn {
    int handle;
    double x, y, scale;
};

class Pictures {
public:
    // The handles of a member's cells, left to right and top to bottom.
    void Add(Package& package, const std::string& member, const int* handles, int count, int columns = 1,
             int cellW = 0, int cellH = 0) {
        PackageEntry entry{};
        ASSERT_TRUE(package.GetEntry(member.c_str(), entry)) << member;
        auto& image = images[member];
        ASSERT_TRUE(platform::DecodePng(entry.data, entry.size, image)) << member;
        for (int i = 0; i < count; ++i) {
            if (handles[i] <= 0) continue;
            const int w = cellW ? cellW : image.width, h = cellH ? cellH : image.height;
            cells[handles[i]] = {&image, (i % columns) * w, (i / columns) * h, w, h};
        }
    }
    void Add(Package& package, const std::string& member, int handle) { Add(package, member, &handle, 1); }

    const Cell* Of(int handle) const {
        const auto at = cells.find(handle);
        return at == cells.end() ? nullptr : &at->second;
    }
    bool Opaque(const Drawn& d, double wx, double wy) const {
        const Cell* cell = Of(d.handle);
        if (!cell) return false;
        const double u = (wx - d.x) / d.scale + cell->w / 2.0, v = (wy - d.y) / d.scale + cell->h / 2.0;
        return cell->Alpha(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v))) >= 128;
    }

private:
    std::map<std::string, platform::RgbaImage> images;
    std::map<int, Cell> cells;
};

// The images this test reads, named as the loaders name them.
void AddStageMembers(Pictures& p, int stage) {
    Package package;
    ASSERT_TRUE(package.Open());
    const char* items[7] = {"power2", "point2", "point_b2", "bom2", "ex_1", "ex_2", "ex_3"};
    for (int k = 0; k < 7; ++k) p.Add(package, std::string("data/item/") + items[k] + ".png", ItemImage[k]);
    p.Add(package, "data/eff/maho2.png", MagicCircleImage, 8, 4, 64, 64);
    p.Add(package, "data/map/mashA_l.png", DecorImage[0]);
    p.Add(package, "data/map/mashA_r.png", DecorImage[1]);
    p.Add(package, "data/map/kanban.png", DecorImage[2]);
    const char* grass[3] = {"data/map/grassy_a.png", "data/map/tree_1.png", "data/map/grassy_a_tree_1.png"};
    for (int row = 0; row < 2; ++row)
        for (int t = 0; t < 3; ++t) p.Add(package, grass[t], TileImage[row][t]);
    if (stage != 1) return;
    p.Add(package, "data/map/gravestone_A.png", DecorImage[5]);
    p.Add(package, grass[2], TileImage[1][3]);
    for (int i = 0; i <= 12; ++i) p.Add(package, "data/map/ishidatami_" + std::to_string(i) + ".png", TileImage[0][3 + i]);
    for (int i = 1; i <= 9; ++i) p.Add(package, "data/map/fence_a" + std::to_string(i) + ".png", TileImage[0][15 + i]);
}

// The images that a draw call since `from` put on the screen, in world pixels.
std::vector<Drawn> DrawnSince(std::size_t from) {
    std::vector<Drawn> out;
    const auto& draws = headless::Draws();
    for (std::size_t i = from; i < draws.size(); ++i)
        if (draws[i].call == "DrawRotaGraphF")
            out.push_back({draws[i].handle, draws[i].x + CameraX, draws[i].y + CameraY, draws[i].scale});
    return out;
}

template <class Draw>
std::vector<Drawn> DrawnBy(Draw draw) {
    const std::size_t from = headless::Draws().size();
    draw();
    return DrawnSince(from);
}

// A hit area in world pixels: a square from its top-left corner, or a disc.
struct Area {
    double x, y, size;
    bool disc;
    bool Holds(double px, double py, double grow = 0) const {
        if (disc) return std::hypot(px - x, py - y) <= size + grow;
        return px >= x - grow && px <= x + size + grow && py >= y - grow && py <= y + size + grow;
    }
};

// Share of the area's pixels, a pixel in from its edge, that no picture covers.
double Uncovered(const Pictures& p, const std::vector<Drawn>& picture, const Area& a) {
    int inside = 0, bare = 0;
    const double left = a.disc ? a.x - a.size : a.x, top = a.disc ? a.y - a.size : a.y;
    const double side = a.disc ? 2 * a.size : a.size;
    for (double py = top + 1.5; py < top + side - 1; py += 1)
        for (double px = left + 1.5; px < left + side - 1; px += 1) {
            if (!a.Holds(px, py, -1)) continue;
            ++inside;
            bool covered = false;
            for (const Drawn& d : picture) covered = covered || p.Opaque(d, px, py);
            if (!covered) ++bare;
        }
    return inside ? double(bare) / inside : 1;
}

// Share of the pictures' opaque pixels that lie more than 2 pixels outside the area.
double Beyond(const Pictures& p, const std::vector<Drawn>& picture, const Area& a) {
    int opaque = 0, outside = 0;
    for (const Drawn& d : picture) {
        const Cell* cell = p.Of(d.handle);
        if (!cell) continue;
        for (int v = 0; v < cell->h; ++v)
            for (int u = 0; u < cell->w; ++u) {
                if (cell->Alpha(u, v) < 128) continue;
                ++opaque;
                const double wx = d.x + (u + 0.5 - cell->w / 2.0) * d.scale;
                const double wy = d.y + (v + 0.5 - cell->h / 2.0) * d.scale;
                if (!a.Holds(wx, wy, 2)) ++outside;
            }
    }
    return opaque ? double(outside) / opaque : 0;
}

struct Seen {
    int solids = 0, pushables = 0, decorations = 0, signs = 0, items = 0, flags = 0;
};

class DataSetPictures : public ::testing::TestWithParam<int> {};

TEST_P(DataSetPictures, EveryObjectSignFlagAndItemShowsOverItsHitArea) {
    const int stageNo = GetParam();
    PlayHarness play({.stage = stageNo, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    Pictures pictures;
    AddStageMembers(pictures, stageNo);
    if (HasFatalFailure()) return;
    Stage& stage = play.StageNow();
    Seen seen;

    auto check = [&](const char* what, const std::vector<Drawn>& picture, const Area& area, bool tight) {
        const double bare = Uncovered(pictures, picture, area);
        EXPECT_EQ(bare, 0) << what << " at world (" << area.x << ", " << area.y << "): " << bare * 100
                           << "% of its hit area shows no picture";
        if (tight) {
            const double beyond = Beyond(pictures, picture, area);
            EXPECT_LT(beyond, 0.25) << what << " at world (" << area.x << ", " << area.y << "): " << beyond * 100
                                    << "% of its picture lies off its hit area";
        }
    };

    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            const int roomNo = (row + 1) * 10 + column;
            SCOPED_TRACE("room " + std::to_string(roomNo));
            stage.ChangeRoom(roomNo);
            headless::ClearRecords();

            // The room's tiles, from views that together cover it.
            std::map<std::pair<int, int>, std::vector<Drawn>> tileDraws;
            for (double cx : {0.0, 640.0})
                for (double cy : {0.0, 400.0, 800.0}) {
                    CameraX = cx;
                    CameraY = cy;
                    for (const Drawn& d : DrawnBy([&] { stage.DrawMap(); }))
                        tileDraws[{static_cast<int>(d.x) / 32, static_cast<int>(d.y) / 32}].push_back(d);
                }
            CameraX = 0;
            CameraY = 0;

            for (MapObject* o : PlayHarness::Members<MapObject>(MapObjectPool)) {
                std::vector<Drawn> picture = tileDraws[{o->tileColumn, o->tileRow}];
                for (const Drawn& d : DrawnBy([&] { o->Draw(); })) picture.push_back(d);
                check("solid tile", picture, {o->x, o->y, o->radius, false}, false);
                ++seen.solids;
            }
            for (MapObject001* o : PlayHarness::Members<MapObject001>(MapObject001Pool)) {
                if (dynamic_cast<MapObject002*>(o)) {
                    check("decoration", DrawnBy([&] { o->Draw(); }), {o->x, o->y, o->radius, false}, true);
                    ++seen.decorations;
                    continue;
                }
                for (int frame : {0, 30}) {  // both of its pictures
                    o->frame = frame;
                    check("pushable object", DrawnBy([&] { o->Draw(); }), {o->x, o->y, o->radius, false}, true);
                }
                ++seen.pushables;
            }
            for (TextIbent* sign : PlayHarness::Members<TextIbent>(TextIbentPool)) {
                check("sign", DrawnBy([&] { sign->Draw(); }), {sign->x, sign->y, sign->radius, false}, true);
                ++seen.signs;
            }
            for (Item* item : PlayHarness::Members<Item>(ItemPool)) {
                check("item", DrawnBy([&] { item->Draw(); }), {item->x, item->y, item->radius, true}, true);
                ++seen.items;
            }
            // Every flag of the room's phases, as the phase control places them.
            if (stage.bossFlags && stage.bossBattle) {
                for (int phase = 0; phase < 5; ++phase)
                    for (int k = 0; k < stage.bossFlags->FlagCount(phase); ++k) {
                        const float x = 32.0f * stage.bossFlags->FlagColumn(phase, k);
                        const float y = 32.0f * stage.bossFlags->FlagRow(phase, k);
                        BossFlag* flag = new (TakeSlot<BossFlag>(BossFlagPool)) BossFlag(x, y, k % 8, 32, -1);
                        check("flag", DrawnBy([&] { flag->Draw(); }), {flag->x, flag->y, flag->radius, false}, true);
                        delete flag;
                        ++seen.flags;
                    }
            }
        }
    EXPECT_GT(seen.solids, 100);
    EXPECT_GT(seen.pushables, 0);
    EXPECT_GT(seen.signs, 0);
    EXPECT_GT(seen.items, 0);
    EXPECT_GT(seen.flags, 0);
    if (stageNo == 1) {
        EXPECT_GT(seen.decorations, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(BothStages, DataSetPictures, ::testing::Values(0, 1));

// The story game draws an oval shadow below every shot, under the shot's
// picture, so the picture must leave most of it uncovered whichever way the
// shot flies.
TEST(DataSetShotPictures, LeaveMostOfTheirShadowsInView) {
    PlayHarness play({.stage = 0, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    Package package;
    ASSERT_TRUE(package.Open());
    // The rows whose radius is a shot's own hit radius and casts a shadow of
    // more than a few pixels.
    const struct {
        int kind;
        const char* member;
        int cells, w, h;
    } rows[] = {{0, "b0", 5, 76, 76},  {1, "b1", 6, 22, 22},  {3, "b3", 5, 19, 34},  {4, "b4", 10, 38, 38},
                {5, "b5", 5, 14, 16},  {6, "b6", 5, 18, 18},  {7, "b7", 9, 16, 16},  {8, "b8", 10, 12, 18},
                {11, "b11", 8, 35, 32}, {12, "b12", 6, 22, 22}, {14, "onpu", 5, 24, 24}};
    Pictures pictures;
    for (const auto& r : rows)
        pictures.Add(package, std::string("data/bullet/") + r.member + ".png", BulletImage[r.kind], r.cells, r.cells,
                     r.w, r.h);
    CameraX = 0;
    CameraY = 0;
    for (const auto& r : rows)
        for (int colour = 0; colour < r.cells; ++colour)
            for (int heading = 0; heading < 360; heading += 45) {
                SCOPED_TRACE("kind " + std::to_string(r.kind) + " colour " + std::to_string(colour) + " heading " +
                             std::to_string(heading));
                ClearTaskPool(BulletPool);
                Bullet* shot = new (TakeSlot<Bullet>(BulletPool))
                    Bullet(0, 320, 240, 0, 0, 0, r.kind, colour, KindRadius(r.kind), 0, Degrees(heading));
                shot->onScreen = 1;
                headless::ClearRecords();
                DrawBulletShadows();
                shot->Draw();
                const auto& draws = headless::Draws();
                ASSERT_EQ(draws.size(), 2u);
                ASSERT_EQ(draws[0].call, "DrawOval");
                const auto& oval = draws[0];
                const auto& sprite = draws[1];
                const Cell* cell = pictures.Of(sprite.handle);
                ASSERT_NE(cell, nullptr);
                // The shadow's pixels under the sprite, turned as it is drawn.
                const double c = std::cos(-sprite.angle), s = std::sin(-sprite.angle);
                int shadow = 0, hidden = 0;
                for (int y = static_cast<int>(oval.y - oval.y2); y <= oval.y + oval.y2; ++y)
                    for (int x = static_cast<int>(oval.x - oval.x2); x <= oval.x + oval.x2; ++x) {
                        const double dx = (x + 0.5 - oval.x - 0.5) / oval.x2, dy = (y + 0.5 - oval.y - 0.5) / oval.y2;
                        if (dx * dx + dy * dy > 1) continue;
                        ++shadow;
                        const double px = x + 0.5 - sprite.x, py = y + 0.5 - sprite.y;
                        const double u = px * c - py * s + cell->w / 2.0, v = px * s + py * c + cell->h / 2.0;
                        if (cell->Alpha(static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v))) >= 128)
                            ++hidden;
                    }
                ASSERT_GT(shadow, 0);
                EXPECT_LT(double(hidden) / shadow, 0.5) << hidden << " of " << shadow << " shadow pixels hidden";
            }
}

}  // namespace

namespace {

struct Mean {
    double r = 0, g = 0, b = 0;
    double Distance(const Mean& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// The mean colour of a member's opaque pixels, each channel 0 to 1.
Mean MeanColour(Package& package, const std::string& member) {
    PackageEntry entry{};
    platform::RgbaImage image;
    Mean m;
    if (!package.GetEntry(member.c_str(), entry) || !platform::DecodePng(entry.data, entry.size, image)) return m;
    int n = 0;
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        if (image.pixels[i + 3] < 128) continue;
        m.r += image.pixels[i];
        m.g += image.pixels[i + 1];
        m.b += image.pixels[i + 2];
        ++n;
    }
    if (n > 0) m = {m.r / n / 255, m.g / n / 255, m.b / n / 255};
    return m;
}

TEST(DataSetCharacterPictures, EachStandsOutFromTheGroundOfBothStages) {
    PlayHarness play({.stage = 1, .character = 0, .difficulty = 1, .gameData = KELVORRA_GAME_DATA});
    play.Start();
    Package package;
    ASSERT_TRUE(package.Open());
    std::vector<std::pair<std::string, Mean>> grounds = {{"grass", MeanColour(package, "data/map/grassy_a.png")}};
    for (int i = 0; i <= 12; ++i) {
        const std::string paving = "data/map/ishidatami_" + std::to_string(i) + ".png";
        grounds.push_back({paving, MeanColour(package, paving)});
    }
    for (const char* character : {"data/char/vessa.png", "data/char/kiro.png", "data/char/tamsa.png", "data/enemy/frosk.png"}) {
        const Mean figure = MeanColour(package, character);
        for (const auto& [name, ground] : grounds)
            EXPECT_GT(figure.Distance(ground), 0.4) << character << " on " << name;
    }
}

}  // namespace
