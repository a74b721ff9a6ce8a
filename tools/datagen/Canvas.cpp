#include "Canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

Canvas::Canvas(int width, int height)
    : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
    SDL_FillRect(surface, nullptr, 0);
}

Canvas::~Canvas() { SDL_FreeSurface(surface); }

void Canvas::Pixel(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h || c.a == 0) return;
    auto* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    const int a = c.a;
    const int outA = a + p[3] * (255 - a) / 255;
    if (outA == 0) return;
    auto mix = [&](uint8_t src, uint8_t dst) {
        return static_cast<uint8_t>((src * a + dst * p[3] * (255 - a) / 255) / outA);
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<uint8_t>(outA);
}

void Canvas::Fill(Colour c) { Rect(0, 0, surface->w, surface->h, c); }

void Canvas::Rect(int x, int y, int w, int h, Colour c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Pixel(i, j, c);
}

void Canvas::Frame(int x, int y, int w, int h, Colour c) {
    Rect(x, y, w, 1, c);
    Rect(x, y + h - 1, w, 1, c);
    Rect(x, y + 1, 1, h - 2, c);
    Rect(x + w - 1, y + 1, 1, h - 2, c);
}

void Canvas::Disc(double cx, double cy, double r, Colour c) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const double cover = std::clamp(r - d + 0.5, 0.0, 1.0);
            if (cover > 0) Pixel(x, y, {c.r, c.g, c.b, static_cast<uint8_t>(c.a * cover)});
        }
}

void Canvas::Ring(double cx, double cy, double r, double width, Colour c) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            const double d = std::abs(std::hypot(x + 0.5 - cx, y + 0.5 - cy) - (r - width / 2));
            const double cover = std::clamp(width / 2 - d + 0.5, 0.0, 1.0);
            if (cover > 0) Pixel(x, y, {c.r, c.g, c.b, static_cast<uint8_t>(c.a * cover)});
        }
}

void Canvas::Line(double x1, double y1, double x2, double y2, double width, Colour c) {
    const double length = std::max(1.0, std::hypot(x2 - x1, y2 - y1));
    const int left = static_cast<int>(std::min(x1, x2) - width), right = static_cast<int>(std::max(x1, x2) + width);
    const int top = static_cast<int>(std::min(y1, y2) - width), bottom = static_cast<int>(std::max(y1, y2) + width);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const double px = x + 0.5 - x1, py = y + 0.5 - y1;
            const double t = std::clamp((px * (x2 - x1) + py * (y2 - y1)) / (length * length), 0.0, 1.0);
            const double d = std::hypot(px - t * (x2 - x1), py - t * (y2 - y1));
            const double cover = std::clamp(width / 2 - d + 0.5, 0.0, 1.0);
            if (cover > 0) Pixel(x, y, {c.r, c.g, c.b, static_cast<uint8_t>(c.a * cover)});
        }
}

void Canvas::Triangle(double x1, double y1, double x2, double y2, double x3, double y3, Colour c) {
    const int left = static_cast<int>(std::min({x1, x2, x3})), right = static_cast<int>(std::max({x1, x2, x3}));
    const int top = static_cast<int>(std::min({y1, y2, y3})), bottom = static_cast<int>(std::max({y1, y2, y3}));
    auto side = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double a = side(x1, y1, x2, y2, px, py), b = side(x2, y2, x3, y3, px, py),
                         d = side(x3, y3, x1, y1, px, py);
            if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0)) Pixel(x, y, c);
        }
}

void Canvas::Star(double cx, double cy, double outer, double inner, double turn, Colour c) {
    for (int k = 0; k < 5; ++k) {
        const double a = turn + k * 2 * M_PI / 5 - M_PI / 2;
        const double b1 = a - M_PI / 5, b2 = a + M_PI / 5;
        Triangle(cx + outer * std::cos(a), cy + outer * std::sin(a), cx + inner * std::cos(b1),
                 cy + inner * std::sin(b1), cx + inner * std::cos(b2), cy + inner * std::sin(b2), c);
        Triangle(cx, cy, cx + inner * std::cos(b1), cy + inner * std::sin(b1), cx + inner * std::cos(b2),
                 cy + inner * std::sin(b2), c);
    }
}

namespace {

void Blit(SDL_Surface* from, SDL_Surface* to, int x, int y) {
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_Rect where{x, y, from->w, from->h};
    SDL_BlitSurface(from, nullptr, to, &where);
}

// The text with a dark edge, as a new surface.
SDL_Surface* RenderEdged(TTF_Font* font, const std::string& utf8, Colour c) {
    // A thinner edge on small text keeps it readable.
    const int edgeWidth = TTF_FontHeight(font) < 20 ? 1 : 2;
    TTF_SetFontOutline(font, edgeWidth);
    SDL_Surface* edge = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{20, 20, 40, 255});
    TTF_SetFontOutline(font, 0);
    SDL_Surface* face = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{c.r, c.g, c.b, 255});
    if (edge == nullptr || face == nullptr) {
        SDL_FreeSurface(edge);
        SDL_FreeSurface(face);
        return nullptr;
    }
    SDL_Surface* both = SDL_CreateRGBSurfaceWithFormat(0, edge->w, edge->h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(both, nullptr, 0);
    Blit(edge, both, 0, 0);
    Blit(face, both, edgeWidth, edgeWidth);
    SDL_FreeSurface(edge);
    SDL_FreeSurface(face);
    return both;
}

}  // namespace

void Canvas::Text(TTF_Font* font, const std::string& utf8, double cx, double cy, Colour c) {
    SDL_Surface* text = RenderEdged(font, utf8, c);
    if (text == nullptr) return;
    Blit(text, surface, static_cast<int>(cx - text->w / 2.0), static_cast<int>(cy - text->h / 2.0));
    SDL_FreeSurface(text);
}

bool Canvas::Save(const std::string& path) const { return IMG_SavePNG(surface, path.c_str()) == 0; }

bool SaveTextImage(TTF_Font* font, const std::string& utf8, Colour c, const std::string& path) {
    SDL_Surface* text = RenderEdged(font, utf8, c);
    if (text == nullptr) return false;
    Canvas canvas(text->w + 8, text->h + 4);
    canvas.Text(font, utf8, canvas.Width() / 2.0, canvas.Height() / 2.0, c);
    SDL_FreeSurface(text);
    return canvas.Save(path);
}
