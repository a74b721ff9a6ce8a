// Makes our own data set: every image and sound effect that the game loads
// from data.dat, drawn to fit where the game draws it, and the looping music.
//
//   datagen <archive-folder> <datas-folder> <font.ttf>
//
// The images go to <archive-folder>/data/..., ready for the packer; the
// music goes to <datas-folder>/BGM/.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Sound.h"

namespace fs = std::filesystem;

namespace {

fs::path ArchiveRoot;
TTF_Font* WordFont;
TTF_Font* SmallFont;
TTF_Font* DigitFont;
int Failures;

// The ten shot colours, in column order.
const Colour ShotColours[10] = {
    {230, 50, 50},  {240, 140, 30}, {240, 220, 40}, {60, 200, 70},   {40, 210, 220},
    {50, 90, 230},  {150, 60, 220}, {230, 70, 190}, {240, 240, 240}, {130, 130, 140},
};
const Colour White{255, 255, 255};
const Colour Dark{20, 20, 40};

std::string Out(const std::string& member) {
    const fs::path path = ArchiveRoot / member;
    fs::create_directories(path.parent_path());
    return path.string();
}

void Save(const Canvas& canvas, const std::string& member) {
    if (!canvas.Save(Out(member))) {
        std::cerr << "datagen: cannot write " << member << "\n";
        ++Failures;
    }
}

void Word(const std::string& member, const std::string& text, Colour c = White) {
    if (!SaveTextImage(WordFont, text, c, Out(member))) {
        std::cerr << "datagen: cannot render " << member << ": " << TTF_GetError() << "\n";
        ++Failures;
    }
}

double Radians(double degrees) { return degrees * M_PI / 180; }

// A walking figure: two feet that take turns with the step, a body, and
// eyes that look toward the heading.
void Figure(Canvas& c, double cx, double cy, double size, double headingDegrees, int step, Colour body) {
    const double a = Radians(headingDegrees);
    const double fx = std::cos(a), fy = std::sin(a);
    // Cell 1 of each row stands still: the game shows it when the player stops.
    const double lift[4] = {0.08, 0, -0.08, 0};
    for (int side = -1; side <= 1; side += 2)
        c.Disc(cx + side * size * 0.16, cy + size * (0.33 + side * lift[step]), size * 0.09, Dark);
    c.Disc(cx, cy, size * 0.34, Dark);
    c.Disc(cx, cy, size * 0.31, body);
    const Colour shade{static_cast<uint8_t>(body.r * 0.6), static_cast<uint8_t>(body.g * 0.6),
                       static_cast<uint8_t>(body.b * 0.6)};
    c.Disc(cx - fx * size * 0.06, cy - size * 0.2, size * 0.2, shade);
    c.Disc(cx + size * 0.1, cy + size * 0.12, size * 0.06, {255, 255, 255, 90});
    // Seen from behind when walking away: one eye on a diagonal, none straight up.
    for (int side = -1; side <= 1; side += 2) {
        if (fy < -0.9 || (fy < -0.5 && side * fx < 0)) continue;
        const double ex = cx + fx * size * 0.12 + side * size * 0.1;
        const double ey = cy - size * 0.08 + fy * size * 0.05;
        c.Disc(ex, ey, size * 0.07, White);
        c.Disc(ex + fx * size * 0.03, ey + fy * size * 0.03, size * 0.035, Dark);
    }
}

// 4 x 8 cells: a row per heading (up, up-right, ... up-left), a column per step.
void DirectionSheet(const std::string& member, int cell, Colour body) {
    Canvas c(cell * 4, cell * 8);
    for (int row = 0; row < 8; ++row)
        for (int step = 0; step < 4; ++step)
            Figure(c, step * cell + cell / 2.0, row * cell + cell / 2.0, cell, row * 45 - 90, step, body);
    Save(c, member);
}

// 3 x 4 cells: rows up, right, down, left; three walking steps.
void ZakoSheet(const std::string& member, Colour body) {
    const int cell = 48;
    Canvas c(cell * 3, cell * 4);
    const double headings[4] = {-90, 0, 90, 180};
    // The first cell stands; an idle enemy shows it.
    const int zakoSteps[3] = {1, 0, 2};
    for (int row = 0; row < 4; ++row)
        for (int step = 0; step < 3; ++step)
            Figure(c, step * cell + cell / 2.0, row * cell + cell / 2.0, cell, headings[row], zakoSteps[step], body);
    Save(c, member);
}

enum class Shot { Round, Ring, Star, Oval, Note, Square, Kunai };

void ShotCell(Canvas& c, double cx, double cy, int w, int h, Shot shape, Colour colour) {
    const double r = std::min(w, h) / 2.0 - 1;
    switch (shape) {
    case Shot::Round:
        c.Disc(cx, cy, r, colour);
        c.Disc(cx, cy, r * 0.55, White);
        break;
    case Shot::Ring:
        c.Ring(cx, cy, r, std::max(2.0, r * 0.3), colour);
        c.Disc(cx, cy, r * 0.4, {255, 255, 255, 160});
        break;
    case Shot::Star:
        c.Star(cx, cy, r, r * 0.45, 0, colour);
        c.Disc(cx, cy, r * 0.25, White);
        break;
    case Shot::Oval:
        for (int k = 0; k < 5; ++k) c.Disc(cx, cy - h * 0.3 + k * h * 0.15, w / 2.0 - 1, colour);
        c.Line(cx, cy - h * 0.3, cx, cy + h * 0.3, std::max(1.5, w * 0.25), White);
        break;
    case Shot::Note:
        c.Disc(cx - r * 0.3, cy + r * 0.4, r * 0.45, colour);
        c.Line(cx + r * 0.1, cy + r * 0.4, cx + r * 0.1, cy - r * 0.8, 2, colour);
        c.Line(cx + r * 0.1, cy - r * 0.8, cx + r * 0.7, cy - r * 0.4, 2, colour);
        break;
    case Shot::Square:
        c.Rect(static_cast<int>(cx - r * 0.7), static_cast<int>(cy - r * 0.7), static_cast<int>(r * 1.4),
               static_cast<int>(r * 1.4), colour);
        break;
    case Shot::Kunai:
        c.Triangle(cx, cy - h / 2.0 + 1, cx - w / 2.0 + 1, cy + h / 4.0, cx + w / 2.0 - 1, cy + h / 4.0, colour);
        c.Line(cx, cy, cx, cy + h / 2.0 - 1, 2, White);
        break;
    }
}

// The picture takes a box of pw x ph in the middle of each w x h cell (the
// whole cell when they are 0). A shot's shadow lies from 0.9 to 2.1 times
// its hit radius below its centre, so a picture not much wider than the hit
// leaves the shadow in view.
void ShotSheet(const std::string& member, int cells, int w, int h, Shot shape, int pw = 0, int ph = 0) {
    Canvas c(w * cells, h);
    for (int i = 0; i < cells; ++i)
        ShotCell(c, i * w + w / 2.0, h / 2.0, pw > 0 ? pw : w, ph > 0 ? ph : h, shape, ShotColours[i]);
    Save(c, member);
}

void Glow(const std::string& member, int size, Colour colour) {
    Canvas c(size, size);
    for (int k = 8; k >= 1; --k)
        c.Disc(size / 2.0, size / 2.0, size / 2.0 * k / 8, {colour.r, colour.g, colour.b, static_cast<uint8_t>(40)});
    Save(c, member);
}

// An item lying on the ground: a token as wide as the circle within which
// the player picks it up (a radius of 16 around its point, where the image
// is centred).
void ItemToken(const std::string& member, Colour colour, const std::string& mark) {
    Canvas c(32, 32);
    c.Disc(16, 16, 16, Dark);
    c.Disc(16, 16, 14.5, colour);
    c.Disc(16, 16, 11, {static_cast<uint8_t>(std::min(255, colour.r + 50)),
                        static_cast<uint8_t>(std::min(255, colour.g + 50)),
                        static_cast<uint8_t>(std::min(255, colour.b + 50))});
    c.Disc(11, 10, 3.5, {255, 255, 255, 150});
    c.Text(SmallFont, mark, 16, 16, White);
    Save(c, member);
}

// A pushable mushroom: drawn at half size centred on its point, and it
// stops the player over the 12-pixel square below and right of that point,
// so the mushroom on its clump of earth fills the lower-right quarter. The
// two pictures sway to either side.
void Mushroom(const std::string& member, int lean) {
    Canvas c(48, 48);
    c.Rect(24, 36, 24, 12, {95, 70, 45});
    c.Disc(36, 40, 10, {95, 70, 45});
    c.Rect(24, 44, 24, 4, {60, 110, 50});
    c.Rect(32, 30, 8, 12, {240, 230, 210});
    c.Rect(24, 24, 24, 10, {200, 55, 45});
    c.Disc(36 + lean * 2, 30, 13, {200, 55, 45});
    c.Rect(24, 33, 24, 3, {150, 40, 35});
    c.Disc(30 + lean, 27, 2.5, {250, 240, 230});
    c.Disc(40 + lean, 29, 2, {250, 240, 230});
    Save(c, member);
}

// The closing words of a cleared stage: gold lettering on a ribbon.
void Banner(const std::string& member, const std::string& text) {
    Canvas c(340, 64);
    const Colour gold{232, 196, 110};
    c.Rect(16, 12, 308, 40, {40, 20, 70, 200});
    c.Triangle(0, 12, 16, 12, 16, 32, {40, 20, 70, 200});
    c.Triangle(0, 52, 16, 52, 16, 32, {40, 20, 70, 200});
    c.Triangle(340, 12, 324, 12, 324, 32, {40, 20, 70, 200});
    c.Triangle(340, 52, 324, 52, 324, 32, {40, 20, 70, 200});
    c.Rect(16, 12, 308, 2, gold);
    c.Rect(16, 50, 308, 2, gold);
    c.Star(30, 32, 7, 3, 0, gold);
    c.Star(310, 32, 7, 3, 0, gold);
    c.Text(WordFont, text, 170, 32, {255, 226, 150});
    Save(c, member);
}

// A framed plate with a word on it (bars and small markers).
void Plate(const std::string& member, int w, int h, Colour back, const std::string& label) {
    Canvas c(w, h);
    c.Fill(back);
    c.Frame(0, 0, w, h, White);
    c.Text(SmallFont, label, w / 2.0, h / 2.0, White);
    Save(c, member);
}

// The darkness over the view, with a lit hole in the middle.
void Darkness(const std::string& member, double holeRadius, uint8_t alpha) {
    Canvas c(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const double d = std::hypot(x - 320.0, y - 240.0);
            const double t = std::clamp((d - holeRadius) / 80, 0.0, 1.0);
            c.Pixel(x, y, {0, 0, 20, static_cast<uint8_t>(alpha * t)});
        }
    Save(c, member);
}

void Grass(Canvas& c, int seed) {
    c.Fill({70, 150, 60});
    for (int i = 0; i < 40; ++i) {
        const int x = (seed * 7 + i * 37) % 32, y = (seed * 13 + i * 53) % 32;
        c.Line(x, y, x + 1, y - 3, 1, {40, 110, 40});
    }
}

void Tree(Canvas& c) {
    c.Rect(13, 20, 6, 11, {90, 58, 32});
    c.Rect(14, 20, 2, 11, {125, 82, 46});
    c.Disc(16, 13, 12.5, {22, 75, 32});
    c.Disc(11, 15, 7, {32, 100, 42});
    c.Disc(21, 15, 7, {32, 100, 42});
    c.Disc(16, 9, 8, {40, 118, 48});
    c.Disc(13, 8, 4, {70, 150, 70});
}

// Paving stones: two courses of slabs whose joints move from piece to
// piece, so a path of them does not repeat every tile.
void Paving(Canvas& c, int piece) {
    const Colour joint{96, 94, 88};
    c.Fill(joint);
    const int split[2] = {5 + (piece * 7) % 20, 3 + (piece * 11 + 9) % 24};
    for (int course = 0; course < 2; ++course) {
        const int top = course * 16 + 1, height = 14;
        int left = -32 + split[course];
        while (left < 32) {
            const int width = 14 + (piece + course * 3 + left + 32) % 7;
            const uint8_t shade = static_cast<uint8_t>(142 + (piece * 13 + left * 5 + course * 29 + 64) % 24);
            c.Rect(left + 1, top, width - 1, height, {shade, shade, static_cast<uint8_t>(shade - 6)});
            c.Rect(left + 1, top, width - 1, 1, {static_cast<uint8_t>(shade + 20), static_cast<uint8_t>(shade + 20),
                                                static_cast<uint8_t>(shade + 14)});
            left += width;
        }
    }
    for (int k = 0; k < 5; ++k) {
        const int x = (piece * 17 + k * 23) % 30 + 1, y = (piece * 5 + k * 13) % 30 + 1;
        c.Pixel(x, y, {120, 118, 110});
    }
}

// A section of wooden fence: two posts and two rails, with a knot or a
// missing picket here and there so the pieces read apart.
void FencePiece(Canvas& c, int piece) {
    const Colour dark{70, 45, 25}, wood{160, 110, 60}, light{200, 150, 90};
    for (int rail = 0; rail < 2; ++rail) {
        const int y = rail == 0 ? 11 : 20;
        c.Rect(0, y, 32, 4, dark);
        c.Rect(0, y, 32, 3, wood);
        c.Rect(0, y, 32, 1, light);
    }
    const int posts[2] = {4 + piece % 3, 22 + (piece * 2) % 4};
    for (int x : posts) {
        c.Rect(x - 1, 5, 7, 25, dark);
        c.Rect(x, 5, 5, 24, wood);
        c.Rect(x, 5, 2, 24, light);
        c.Triangle(x - 1, 5, x + 6, 5, x + 2.5, 1, dark);
    }
    c.Rect(posts[0] - 2, 28, 10, 2, {40, 90, 35, 160});
    c.Rect(posts[1] - 2, 28, 10, 2, {40, 90, 35, 160});
    if (piece % 4 == 1) c.Disc(15, 13, 1.2, dark);
    if (piece % 3 == 2) c.Disc(18, 22, 1.2, dark);
}

void Tiles() {
    {
        Canvas c(32, 32);
        Grass(c, 1);
        Save(c, "data/map/grassy_a.png");
    }
    {
        Canvas c(32, 32);
        Tree(c);
        Save(c, "data/map/tree_1.png");
    }
    {
        Canvas c(32, 32);
        Grass(c, 2);
        Tree(c);
        Save(c, "data/map/grassy_a_tree_1.png");
    }
    for (int i = 0; i <= 12; ++i) {
        Canvas c(32, 32);
        Paving(c, i);
        Save(c, "data/map/ishidatami_" + std::to_string(i) + ".png");
    }
    // The fence pieces are drawn as tiles of their own, with nothing under
    // them, so each stands on its own patch of grass.
    for (int i = 1; i <= 9; ++i) {
        Canvas c(32, 32);
        Grass(c, 10 + i);
        FencePiece(c, i);
        Save(c, "data/map/fence_a" + std::to_string(i) + ".png");
    }
}

void MapOverview(const std::string& member, Colour tint) {
    Canvas c(200, 200);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col) {
            c.Rect(col * 40 + 1, row * 40 + 1, 38, 38, tint);
            c.Text(SmallFont, std::to_string((row + 1) * 10 + col), col * 40 + 20, row * 40 + 20, White);
        }
    Save(c, member);
}

// The panel of the score table. The table draws it centred on (300, 240)
// at 0.9 and puts over it the character's name, the difficulty and the
// stage, then the five rows 37 pixels apart from y 200; the panel holds all
// of them, with a line under the heading and one between every two rows.
void ScorePanel() {
    const int w = 460, h = 326;
    auto py = [&](double screenY) { return (screenY - 240) / 0.9 + h / 2.0; };
    const Colour gold{232, 196, 110};
    Canvas c(w, h);
    c.Rect(0, 0, w, h, {12, 14, 40, 215});
    // The heading band, a shade lighter.
    c.Rect(4, 4, w - 8, static_cast<int>(py(186)) - 4, {40, 36, 80, 120});
    for (int r = 0; r < 5; r += 2) {
        const int top = static_cast<int>(py(200 + 37 * r - 18.5)), bottom = static_cast<int>(py(200 + 37 * r + 18.5));
        c.Rect(8, top + 2, w - 16, bottom - top - 3, {60, 70, 140, 60});
    }
    c.Frame(0, 0, w, h, gold);
    c.Frame(1, 1, w - 2, h - 2, gold);
    c.Frame(4, 4, w - 8, h - 8, {232, 196, 110, 140});
    c.Rect(12, static_cast<int>(py(186)) - 1, w - 24, 2, gold);
    for (int r = 0; r < 4; ++r) c.Rect(24, static_cast<int>(py(218.5 + 37 * r)) - 1, w - 48, 2, gold);
    for (int corner = 0; corner < 4; ++corner) {
        const double cx = corner % 2 ? w - 12 : 12, cy = corner / 2 ? h - 12 : 12;
        c.Star(cx, cy, 6, 2.5, 0, gold);
    }
    Save(c, "data/menu/ScoreBar.png");
}

void CommonImages() {
    {
        Canvas c(640, 480);
        for (int y = 0; y < 480; ++y)
            c.Rect(0, y, 640, 1, {static_cast<uint8_t>(20 + y / 12), 30, static_cast<uint8_t>(70 + y / 6)});
        // A night sky over wooded hills; nothing in it is white or gold, so
        // the word images over it stay the brightest things on screen.
        uint32_t seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % static_cast<uint32_t>(range));
        };
        for (int i = 0; i < 90; ++i) {
            const double x = next(640), y = next(330);
            c.Disc(x + 0.5, y + 0.5, i % 7 == 0 ? 1.6 : 0.9, {190, 205, 255, static_cast<uint8_t>(90 + next(70))});
        }
        c.Disc(560, 72, 26, {235, 225, 190, 200});
        c.Disc(572, 64, 24, {static_cast<uint8_t>(20 + 64 / 12), 30, static_cast<uint8_t>(70 + 64 / 6)});
        for (int x = 0; x < 640; ++x) {
            const double far = 360 + 26 * std::sin(x / 90.0) + 14 * std::sin(x / 31.0 + 1);
            const double near = 405 + 20 * std::sin(x / 70.0 + 2) + 9 * std::sin(x / 23.0);
            c.Rect(x, static_cast<int>(far), 1, 480, {40, 38, 95});
            c.Rect(x, static_cast<int>(near), 1, 480, {24, 26, 70});
        }
        for (int k = 0; k < 26; ++k) {
            const double x = k * 25 + (k * 13) % 11;
            const double base = 405 + 20 * std::sin(x / 70.0 + 2) + 9 * std::sin(x / 23.0);
            c.Triangle(x, base - 26 - (k * 7) % 12, x - 9, base + 2, x + 9, base + 2, {18, 20, 56});
        }
        Save(c, "data/menu/menu.png");
    }
    {
        Canvas c(556, 180);
        c.Text(WordFont, "Kelvorra", 278, 60, {255, 230, 150});
        c.Text(WordFont, "～the Tessaline a game～", 278, 110, White);
        Save(c, "data/menu/title.png");
    }
    const char* words[][2] = {
        {"story_mode", "ストーリーモード"}, {"config", "コンフィグ"},     {"cancel", "キャンセル"},
        {"character", "キャラクター選択"},  {"vessa", "ヴェッサ"},       {"kiro", "キロ"},
        {"tamsa", "タムサ"},               {"back", "戻る"},            {"mode_select", "難易度選択"},
        {"easy", "Easy"},                  {"normal", "Normal"},        {"hard", "Hard"},
        {"lunatic", "Lunatic"},            {"keycon", "キーコンフィグ"}, {"jump", "ジャンプ"},
        {"bom", "ボム"},                   {"skip", "スキップ"},         {"slow", "低速移動"},
        {"pause", "ポーズ"},               {"default", "初期設定"},      {"retry", "リトライ"},
        {"give_up", "ギブアップ"},          {"stage_clear", "ステージクリア"}, {"to_be_continue", "To be continued..."},
        {"stop", "一時停止"},              {"goto_game", "ゲームに戻る"}, {"goto_title", "タイトルに戻る"},
        {"frosk", "フロスク"},             {"stage_1", "ステージ 1"},    {"stage_2", "ステージ 2"},
        {"player_data", "プレイヤーデータ"}, {"score_one", "1位"},        {"score_two", "2位"},
        {"score_three", "3位"},            {"score_four", "4位"},        {"score_five", "5位"},
        {"score_new", "NEW!"},             {"score_title", "スコア"},
    };
    for (const auto& w : words) {
        if (std::string(w[0]) == "to_be_continue")
            Banner("data/text/to_be_continue.png", w[1]);
        else
            Word(std::string("data/text/") + w[0] + ".png", w[1]);
    }
    ScorePanel();
    {
        Canvas c(160, 24);
        for (int d = 0; d < 10; ++d) c.Text(DigitFont, std::to_string(d), d * 16 + 8, 12, White);
        Save(c, "data/text/number.png");
    }
    {
        Canvas c(200, 80);
        c.Rect(0, 0, 200, 80, {0, 0, 30, 180});
        c.Frame(0, 0, 200, 80, White);
        Save(c, "data/status/statusbar.png");
    }
    Plate("data/status/HP.png", 132, 15, {200, 60, 60}, "");
    Plate("data/status/HP2.png", 132, 15, {60, 200, 90}, "");
    Plate("data/status/Jump.png", 132, 15, {60, 120, 220}, "");
    MapOverview("data/status/map_all.png", {40, 80, 40});
    Plate("data/status/ex_3.png", 16, 16, {220, 180, 40}, "");
    {
        Canvas c(12, 12);
        c.Star(6, 6, 6, 2.5, 0, {240, 220, 60});
        Save(c, "data/status/hoshi.png");
    }
    {
        Canvas c(12, 12);
        c.Star(6, 6, 6, 2.5, 0, {240, 120, 200});
        Save(c, "data/status/hoshi2.png");
    }
    // An enemy's hit-point gauge, cut to the hit points left, and the frame
    // drawn over it, open in the middle so the gauge shows through.
    {
        Canvas c(60, 6);
        c.Fill({255, 0, 0});
        Save(c, "data/enemy/HPgage1.png");
    }
    {
        Canvas c(60, 6);
        c.Frame(0, 0, 60, 6, White);
        Save(c, "data/enemy/HPgage2.png");
    }
    {
        Canvas c(32, 32);
        c.Triangle(16, 2, 4, 18, 28, 18, {250, 230, 60});
        c.Rect(11, 18, 10, 12, {250, 230, 60});
        Save(c, "data/eff/yajirusi.png");
    }
    {
        // A flag is drawn centred on its tile's top-left corner and touched
        // anywhere on the tile, so each seal fills the lower-right quarter
        // of its cell.
        Canvas c(256, 128);
        for (int cell = 0; cell < 8; ++cell) {
            const int left = (cell % 4) * 64 + 32, top = (cell / 4) * 64 + 32;
            const double cx = left + 16, cy = top + 16;
            const Colour line{150, 220, 255};
            c.Rect(left, top, 32, 32, {30, 60, 140, 190});
            c.Frame(left, top, 32, 32, line);
            c.Ring(cx, cy, 15, 1.5, line);
            c.Ring(cx, cy, 11, 1, line);
            c.Star(cx, cy, 10.5, 4, cell * M_PI / 20, {150, 220, 255, 200});
            c.Disc(cx, cy, 2, White);
        }
        Save(c, "data/eff/maho2.png");
    }
    const char* balloons[][2] = {{"hukidasi2", "…"}, {"hatena", "?"}, {"ase", "汗"},
                                 {"exclamation", "!"}, {"onpu", "♪"}, {"onpu_batu", "×"}};
    for (const auto& b : balloons) {
        Canvas c(32, 32);
        c.Disc(16, 14, 13, White);
        c.Triangle(10, 22, 16, 22, 8, 31, White);
        c.Text(SmallFont, b[1], 16, 14, {20, 20, 60});
        Save(c, std::string("data/eff/") + b[0] + ".png");
    }
    const char* items[][2] = {{"power2", "P"}, {"point2", "点"}, {"point_b2", "点"}, {"bom2", "B"},
                              {"ex_1", "1"},   {"ex_2", "2"},    {"ex_3", "3"}};
    for (int i = 0; i < 7; ++i) ItemToken(std::string("data/item/") + items[i][0] + ".png", ShotColours[i], items[i][1]);

    ShotSheet("data/bullet/b0.png", 5, 76, 76, Shot::Round, 58, 58);
    ShotSheet("data/bullet/b1.png", 6, 22, 22, Shot::Round, 18, 18);
    ShotSheet("data/bullet/hosi.png", 9, 19, 19, Shot::Star);
    ShotSheet("data/bullet/b3.png", 5, 19, 34, Shot::Oval, 12, 22);
    ShotSheet("data/bullet/b4.png", 10, 38, 38, Shot::Ring, 22, 22);
    ShotSheet("data/bullet/b5.png", 5, 14, 16, Shot::Kunai);
    ShotSheet("data/bullet/b6.png", 5, 18, 18, Shot::Square);
    ShotSheet("data/bullet/b7.png", 9, 16, 16, Shot::Round);
    ShotSheet("data/bullet/b8.png", 10, 12, 18, Shot::Oval, 8, 14);
    ShotSheet("data/bullet/b9.png", 5, 13, 19, Shot::Kunai);
    ShotSheet("data/bullet/b10.png", 8, 8, 8, Shot::Round);
    ShotSheet("data/bullet/b11.png", 8, 35, 32, Shot::Ring, 22, 22);
    ShotSheet("data/bullet/b12.png", 6, 22, 22, Shot::Ring);
    ShotSheet("data/bullet/b13.png", 10, 22, 22, Shot::Star);
    ShotSheet("data/bullet/onpu.png", 5, 24, 24, Shot::Note);
    ShotSheet("data/bullet/hosi2.png", 9, 38, 38, Shot::Star);
    {
        Canvas c(32, 32);
        c.Triangle(2, 12, 30, 12, 16, 20, {200, 60, 60});
        c.Disc(16, 16, 5, {240, 120, 120});
        Save(c, "data/bullet/bird2.png");
    }
    {
        Canvas c(32, 32);
        c.Triangle(2, 12, 30, 12, 16, 20, {60, 60, 200});
        c.Disc(16, 16, 5, {120, 120, 240});
        Save(c, "data/bullet/bird1.png");
    }
    Glow("data/bullet/oodama.png", 64, {230, 60, 60});
    {
        Canvas c(16, 16);
        c.Star(8, 8, 8, 3, 0, {180, 230, 255});
        Save(c, "data/bullet/iceBullet.png");
    }
    {
        Canvas c(24, 24);
        c.Star(12, 12, 12, 4, 0.3, {150, 210, 255});
        c.Disc(12, 12, 3, White);
        Save(c, "data/bullet/iceBullet2.png");
    }
    {
        Canvas c(60, 460);
        for (int k = 0; k < 2; ++k) {
            const Colour beam = k == 0 ? Colour{240, 60, 60} : Colour{60, 120, 240};
            c.Rect(k * 30 + 4, 0, 22, 460, {beam.r, beam.g, beam.b, 140});
            c.Rect(k * 30 + 11, 0, 8, 460, White);
        }
        Save(c, "data/bullet/l0.png");
    }
    {
        Canvas c(140, 70);
        c.Disc(35, 35, 30, {240, 60, 60, 180});
        c.Disc(105, 35, 30, {60, 120, 240, 180});
        c.Disc(35, 35, 12, White);
        c.Disc(105, 35, 12, White);
        Save(c, "data/bullet/l0_moto.png");
    }
    DirectionSheet("data/char/vessa.png", 48, {200, 60, 80});
    DirectionSheet("data/char/kiro.png", 48, {60, 110, 210});
    DirectionSheet("data/char/tamsa.png", 48, {200, 50, 210});
    DirectionSheet("data/enemy/frosk.png", 64, {70, 170, 255});
    Glow("data/item/bom_han.png", 128, {255, 240, 160});
    Glow("data/eff/kou2.png", 64, {255, 250, 200});
}

void StageImages() {
    ZakoSheet("data/enemy/zako_b.png", {50, 90, 230});
    ZakoSheet("data/enemy/zako_g.png", {60, 200, 70});
    ZakoSheet("data/enemy/zako_r.png", {230, 50, 50});
    ZakoSheet("data/enemy/zako_y.png", {240, 220, 40});
    {
        Canvas c(64, 32);
        for (int k = 0; k < 2; ++k) {
            c.Disc(k * 32 + 16, 14, 11, {230, 230, 255, 200});
            c.Triangle(k * 32 + 5, 14, k * 32 + 27, 14, k * 32 + 16 + (k ? 6 : -6), 31, {230, 230, 255, 200});
        }
        Save(c, "data/enemy/yurei.png");
    }
    DirectionSheet("data/enemy/glimra.png", 64, {220, 180, 40});
    DirectionSheet("data/enemy/noctel.png", 64, {90, 50, 150});
    DirectionSheet("data/enemy/warbel.png", 64, {220, 110, 40});
    DirectionSheet("data/enemy/bonzu.png", 64, {140, 90, 60});
    DirectionSheet("data/enemy/kadavo.png", 64, {100, 100, 110});
    DirectionSheet("data/enemy/wispa_b.png", 48, {50, 90, 230});
    DirectionSheet("data/enemy/wispa_g.png", 48, {60, 200, 70});
    DirectionSheet("data/enemy/wispa_r.png", 48, {230, 50, 50});
    DirectionSheet("data/enemy/wispa_y.png", 48, {240, 220, 40});
    DirectionSheet("data/ibentobject/musi.png", 32, {120, 160, 40});
    Glow("data/ibentobject/hotarubi.png", 16, {220, 255, 120});
    Glow("data/eff/yamiyami.png", 64, {40, 0, 60});
    {
        Canvas c(32, 32);
        c.Star(16, 16, 15, 5, 0, {255, 255, 200});
        Save(c, "data/ibentobject/shine.png");
    }
    {
        // A frog sitting, seen from above.
        Canvas c(32, 32);
        const Colour skin{70, 170, 60}, dark{30, 80, 30};
        c.Disc(9, 24, 5, dark);
        c.Disc(23, 24, 5, dark);
        c.Disc(16, 18, 11, dark);
        c.Disc(16, 18, 9.5, skin);
        for (int side = -1; side <= 1; side += 2) {
            c.Disc(16 + side * 6, 9, 4, dark);
            c.Disc(16 + side * 6, 9, 3, {235, 235, 200});
            c.Disc(16 + side * 6, 9, 1.5, Dark);
        }
        c.Line(12, 21, 20, 21, 1, dark);
        Save(c, "data/ibentobject/kaeru.png");
    }
    for (int n = 0; n <= 21; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "data/spellcard/spellcard%02d.png", n);
        char label[64];
        std::snprintf(label, sizeof label, "スペルカード %02d", n);
        Canvas c(300, 40);
        c.Rect(0, 0, 300, 40, {80, 0, 40, 170});
        c.Frame(0, 0, 300, 40, {255, 200, 220});
        c.Text(WordFont, label, 150, 20, White);
        Save(c, name);
    }
    MapOverview("data/map/mapall.png", {40, 100, 50});
    MapOverview("data/map/mapall2.png", {90, 80, 100});
    Tiles();
    Mushroom("data/map/mashA_l.png", -1);
    Mushroom("data/map/mashA_r.png", 1);
    {
        // Drawn at 1.4 centred on its tile's corner, and solid over the
        // whole tile: the board fills the lower-right quarter.
        Canvas c(48, 48);
        const Colour dark{70, 45, 25}, wood{165, 115, 60};
        c.Rect(24, 24, 24, 24, dark);
        c.Rect(25, 25, 22, 17, wood);
        c.Rect(27, 27, 18, 13, {236, 226, 192});
        for (int k = 0; k < 3; ++k) c.Rect(29, 29 + k * 4, 14 - (k == 2 ? 5 : 0), 1, {90, 80, 70});
        c.Rect(28, 42, 4, 6, wood);
        c.Rect(40, 42, 4, 6, wood);
        c.Rect(25, 46, 22, 2, {40, 90, 35});
        Save(c, "data/map/kanban.png");
    }
    {
        // Centred on its tile and solid over it: the stone fills the tile,
        // its rounded top stands above it.
        Canvas c(32, 48);
        const Colour stone{150, 150, 160}, edge{90, 90, 104};
        c.Disc(16, 16, 15, edge);
        c.Rect(0, 8, 32, 32, edge);
        c.Disc(16, 16, 13.5, stone);
        c.Rect(2, 10, 28, 28, stone);
        c.Rect(4, 14, 2, 22, {185, 185, 195});
        c.Rect(15, 15, 2, 13, edge);
        c.Rect(11, 19, 10, 2, edge);
        c.Rect(0, 36, 32, 4, {70, 110, 55});
        Save(c, "data/map/gravestone_A.png");
    }
    Glow("data/eff/hotarubi.png", 16, {220, 255, 120});
    Darkness("data/eff/yami3.png", 90, 230);
    Darkness("data/eff/yami2.png", 140, 200);
    Darkness("data/eff/torime.png", 200, 160);
    {
        Canvas c(8, 8);
        c.Disc(4, 4, 3.5, White);
        Save(c, "data/eff/yuki.png");
    }
    Glow("data/eff/halvane.png", 128, {255, 120, 40});
    Glow("data/eff/halvane_.png", 128, {255, 200, 60});
    Glow("data/eff/halvane_2.png", 128, {200, 60, 255});
    Glow("data/eff/halvane_3.png", 128, {60, 200, 255});
}

void SoundEffects() {
    auto save = [](const Samples& s, const std::string& member) {
        if (!SaveWav(s, Out(member))) ++Failures;
    };
    save(Sweep(0.12, 660, 990, 0.8), "data/SE/select.wav");
    save(Sweep(0.15, 520, 260, 0.8), "data/SE/cancel.wav");
    save(Sweep(0.04, 880, 880, 0.6, true), "data/SE/cursor.wav");
    save(Sweep(0.05, 1200, 1100, 0.5), "data/SE/kaiwa.wav");
    Samples spell = Sweep(0.6, 300, 1200, 0.6);
    Mix(spell, Sweep(0.6, 450, 1800, 0.4));
    save(spell, "data/SE/spellcard.wav");
    save(Sweep(0.5, 200, 900, 0.6, true), "data/SE/chage.wav");
    save(NoiseBurst(0.08, 0.6), "data/SE/enemy_shot.wav");
    Samples hit = Sweep(0.25, 900, 120, 0.8, true);
    Mix(hit, NoiseBurst(0.1, 0.4));
    save(hit, "data/SE/ptyu.wav");
    save(Sweep(0.7, 110, 100, 0.5, true), "data/SE/lazer.wav");
}

void Music(const fs::path& bgm) {
    fs::create_directories(bgm);
    // Scale degrees over a major scale; -1 is a rest.
    const std::vector<int> title = {0, 2, 4, 7, 6, 4, 2, -1, 3, 5, 7, 9, 8, 7, 4, -1,
                                    0, 2, 4, 7, 9, 7, 4, 2, 3, 2, 1, -1, 0, -1, -1, -1};
    const std::vector<int> stage = {4, 4, 5, 7, 7, 5, 4, 2, 0, 0, 2, 4, 4, 2, 2, -1,
                                    4, 4, 5, 7, 7, 5, 4, 2, 0, 0, 2, 4, 2, 0, 0, -1};
    const std::vector<int> boss = {0, 0, 7, 0, 6, 0, 5, 4, 0, 0, 7, 0, 8, 7, 6, 4,
                                   1, 1, 8, 1, 7, 1, 6, 5, 1, 1, 8, 1, 9, 8, 7, 5};
    const bool ok = SaveWav(Tune(title, {0, 3, 4, 0}, 100, 440), (bgm / "title.wav").string()) &&
                    SaveWav(Tune(stage, {0, 4, 3, 4}, 132, 392), (bgm / "stage.wav").string()) &&
                    SaveWav(Tune(boss, {0, 0, 1, 1}, 168, 330), (bgm / "boss.wav").string());
    if (!ok) ++Failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: datagen <archive-folder> <datas-folder> <font.ttf>\n";
        return 2;
    }
    ArchiveRoot = argv[1];
    if (TTF_Init() != 0) {
        std::cerr << "datagen: " << TTF_GetError() << "\n";
        return 1;
    }
    WordFont = TTF_OpenFont(argv[3], 26);
    SmallFont = TTF_OpenFont(argv[3], 12);
    DigitFont = TTF_OpenFont(argv[3], 22);
    if (WordFont == nullptr || SmallFont == nullptr || DigitFont == nullptr) {
        std::cerr << "datagen: cannot open the font " << argv[3] << ": " << TTF_GetError() << "\n";
        return 1;
    }
    CommonImages();
    StageImages();
    SoundEffects();
    Music(fs::path(argv[2]) / "BGM");
    TTF_CloseFont(WordFont);
    TTF_CloseFont(SmallFont);
    TTF_CloseFont(DigitFont);
    TTF_Quit();
    return Failures == 0 ? 0 : 1;
}
