#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>

// An RGBA picture with the few drawing operations the placeholder art needs.
struct Colour {
    uint8_t r, g, b, a = 255;
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return surface->w; }
    int Height() const { return surface->h; }

    void Pixel(int x, int y, Colour c);  // blended over what is there
    void Fill(Colour c);
    void Rect(int x, int y, int w, int h, Colour c);
    void Frame(int x, int y, int w, int h, Colour c);
    void Disc(double cx, double cy, double r, Colour c);
    void Ring(double cx, double cy, double r, double width, Colour c);
    void Line(double x1, double y1, double x2, double y2, double width, Colour c);
    void Triangle(double x1, double y1, double x2, double y2, double x3, double y3, Colour c);
    void Star(double cx, double cy, double outer, double inner, double turn, Colour c);
    // Centred text with a dark edge, in the Japanese gothic face.
    void Text(TTF_Font* font, const std::string& utf8, double cx, double cy, Colour c);

    bool Save(const std::string& path) const;

private:
    SDL_Surface* surface;
};

// A UTF-8 text rendered tightly into its own picture with a small margin.
bool SaveTextImage(TTF_Font* font, const std::string& utf8, Colour c, const std::string& path);
