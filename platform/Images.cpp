// Image handles and every draw call. Every image made from memory is a cell
// of a shared atlas page, so draws of any sheet with the same blend and
// sampling go to the renderer together; only an image larger than a page,
// and a screen capture, has a texture of its own.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <new>

#include "platform/Backend.h"
#include "platform/DxLib.h"
#include "platform/HandleTable.h"
#include "platform/PngImage.h"
#include "platform/RenderControl.h"
#include "platform/ShelfPacker.h"

namespace platform {
namespace {

struct Texture {
    int backendId = 0;
    int width = 0, height = 0;
    int users = 0;
    bool target = false;
};
struct Image {
    int texture = 0;  // handle in textures
    int x = 0, y = 0, width = 0, height = 0;  // on the texture
    // The cell's place in the picture it was cut from: polygons that are
    // not scaled to the cell give texture coordinates on the picture.
    int cellX = 0, cellY = 0, pictureWidth = 0, pictureHeight = 0;
    bool packed = false;  // on an atlas page, inside a border of its own edge pixels
    // Kept from the texture for the draws: its backend id, the cell's corners
    // in texture coordinates and the box that draws of the cell may show (a
    // texture of its own may be sampled whole, as before there were pages).
    int backendId = 0;
    UvBox uv, box;
};
struct Page {
    int texture = 0;
    ShelfPacker packer;
};

HandleTable<Texture> textures;
HandleTable<Image> images;
std::vector<Page> pages;
// The discs of the ovals, drawn with nearest sampling, on pages of their own:
// the images' pages keep the game's sampling through a play frame, which
// the renderer cannot change without running its queue.
std::vector<Page> discPages;
bool atlasOn = true;
DrawState state;

constexpr int screenWidth = 640, screenHeight = 480;
constexpr int largestPageSide = 2048;

int AddTexture(int backendId, int width, int height, bool target) {
    if (backendId <= 0) return -1;
    return textures.Add({backendId, width, height, 0, target});
}

void Attach(Image& image) {
    Texture& t = *textures.Get(image.texture);
    t.users++;
    image.backendId = t.backendId;
    image.uv = {float(image.x) / t.width, float(image.y) / t.height, float(image.x + image.width) / t.width,
                float(image.y + image.height) / t.height};
    image.box = image.packed ? image.uv : UvBox{};
}

int AddImage(Image image) {
    Attach(image);
    return images.Add(image);
}

// An image goes whole or cut into its own texture.
Image OwnCell(int texture, int x, int y, int width, int height, int pictureWidth, int pictureHeight) {
    Image image;
    image.texture = texture;
    image.x = image.cellX = x;
    image.y = image.cellY = y;
    image.width = width;
    image.height = height;
    image.pictureWidth = pictureWidth;
    image.pictureHeight = pictureHeight;
    return image;
}

int PageSide() {
    const int renderer = ActiveBackend().MaxTextureSide();
    return renderer > 0 && renderer < largestPageSide ? renderer : largestPageSide;
}

bool FitsPage(int width, int height) { return width + 2 <= PageSide() && height + 2 <= PageSide(); }

// Copies the cell at (x, y) of a picture onto a page, its edge pixels
// repeated once around it: sampling at the cell's edge, bilinear too, reads
// only the cell, as it did when each sheet was a texture of its own.
bool PackCell(const std::uint8_t* picture, int pictureWidth, int pictureHeight, int x, int y, int width,
              int height, Image& out,
              std::vector<Page>& into = pages) {
    const int paddedWidth = width + 2, paddedHeight = height + 2;
    PackedRect rect;
    Page* page = nullptr;
    for (Page& p : into)
        if (p.packer.Take(paddedWidth, paddedHeight, rect)) {
            page = &p;
            break;
        }
    if (!page) {
        const int side = PageSide();
        const int texture = AddTexture(ActiveBackend().CreateTexture(nullptr, side, side), side, side, false);
        if (texture < 0) return false;
        into.push_back({texture, ShelfPacker(side)});
        page = &into.back();
        if (!page->packer.Take(paddedWidth, paddedHeight, rect)) return false;
    }
    static std::vector<std::uint8_t> padded;
    padded.resize(std::size_t(paddedWidth) * paddedHeight * 4);
    std::uint8_t* to = padded.data();
    for (int row = 0; row < paddedHeight; ++row) {
        const int fromRow = y + std::clamp(row - 1, 0, height - 1);
        const std::uint8_t* from = picture + (std::size_t(fromRow) * pictureWidth + x) * 4;
        for (int column = 0; column < paddedWidth; ++column, to += 4) {
            const std::uint8_t* p = from + std::clamp(column - 1, 0, width - 1) * 4;
            to[0] = p[0], to[1] = p[1], to[2] = p[2], to[3] = p[3];
        }
    }
    const Texture& t = *textures.Get(page->texture);
    ActiveBackend().UpdateTexture(t.backendId, rect.x, rect.y, paddedWidth, paddedHeight, padded.data());
    out = OwnCell(page->texture, x, y, width, height, pictureWidth, pictureHeight);
    out.x = rect.x + 1;
    out.y = rect.y + 1;
    out.packed = true;
    return true;
}

void DropImage(int handle) {
    Image* image = images.Get(handle);
    if (!image) return;
    const int texture = image->texture;
    auto page = std::find_if(pages.begin(), pages.end(), [&](const Page& p) { return p.texture == texture; });
    if (image->packed && page != pages.end())
        page->packer.Give({image->x - 1, image->y - 1, image->width + 2, image->height + 2});
    images.Remove(handle);
    Texture* t = textures.Get(texture);
    if (t && --t->users == 0) {
        ActiveBackend().DestroyTexture(t->backendId);
        textures.Remove(texture);
        if (page != pages.end()) pages.erase(page);
    }
}

// Fills handles, which come in as -1, with the cells of a decoded picture;
// false when one cannot be made.
bool CutCells(const RgbaImage& picture, int count, int columns, int cellWidth, int cellHeight, int* handles) {
    if (atlasOn && FitsPage(cellWidth, cellHeight)) {
        for (int i = 0; i < count; ++i) {
            Image cell;
            if (!PackCell(picture.pixels.data(), picture.width, picture.height, (i % columns) * cellWidth,
                          (i / columns) * cellHeight, cellWidth, cellHeight, cell))
                return false;
            handles[i] = AddImage(cell);
        }
        return true;
    }
    const int texture = AddTexture(ActiveBackend().CreateTexture(picture.pixels.data(), picture.width,
                                                                 picture.height),
                                   picture.width, picture.height, false);
    if (texture < 0) return false;
    for (int i = 0; i < count; ++i)
        handles[i] = AddImage(OwnCell(texture, (i % columns) * cellWidth, (i / columns) * cellHeight, cellWidth,
                                      cellHeight, picture.width, picture.height));
    return true;
}

// The cells of a decoded picture, all -1 on failure. Memory running out
// while the textures are made is a bad member, as it is while decoding.
bool MakeCells(const RgbaImage& picture, int count, int columns, int cellWidth, int cellHeight, int* handles) {
    try {
        if (CutCells(picture, count, columns, cellWidth, cellHeight, handles)) return true;
    } catch (const std::bad_alloc&) {
    }
    for (int k = 0; k < count; ++k) {
        DropImage(handles[k]);
        handles[k] = -1;
    }
    return false;
}

std::uint8_t Clamp255(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// How the game's blend mode and transparency flag reach the renderer: the
// parameter rides in the vertex alpha.
Blend RendererBlend(bool transparent) {
    if (state.blendMode == DX_BLENDMODE_ADD) return Blend::Add;
    if (state.blendMode == DX_BLENDMODE_ALPHA || transparent) return Blend::Alpha;
    return Blend::Opaque;
}
std::uint8_t VertexAlpha() {
    return state.blendMode == DX_BLENDMODE_NOBLEND ? 255 : Clamp255(state.blendParam);
}

Rgba Tint(unsigned rgb) {
    return {static_cast<std::uint8_t>(((rgb >> 16) & 0xFF) * Clamp255(state.brightR) / 255),
            static_cast<std::uint8_t>(((rgb >> 8) & 0xFF) * Clamp255(state.brightG) / 255),
            static_cast<std::uint8_t>((rgb & 0xFF) * Clamp255(state.brightB) / 255), VertexAlpha()};
}

void Record(const char* call, int handle, float x, float y, float x2 = 0, float y2 = 0,
            unsigned color = 0, int fill = 0, double angle = 0, double scale = 1,
            std::string_view text = {}) {
    Backend& backend = ActiveBackend();
    if (!backend.keepsNotes) return;
    DrawNote note;
    note.call = call;
    note.handle = handle;
    note.x = x;
    note.y = y;
    note.x2 = x2;
    note.y2 = y2;
    note.color = color;
    note.fill = fill;
    note.angle = angle;
    note.scale = scale;
    note.text = text;
    backend.Note(note, state);
}

// Draws the image onto the quadrilateral of its corners in the order top
// left, top right, bottom right, bottom left.
void DrawImageQuad(const Image& image, const float (&corner)[4][2], Blend blend, bool linear, bool mirrored,
                   unsigned tint = 0xFFFFFF) {
    float u0 = image.uv.u0, u1 = image.uv.u1;
    const float v0 = image.uv.v0, v1 = image.uv.v1;
    if (mirrored) std::swap(u0, u1);
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    ActiveBackend().Quad(image.backendId, blend, linear, image.box, corner, uv, Tint(tint));
}

void DrawImageQuad(const Image& image, const float (&corner)[4][2], bool transparent, bool mirrored) {
    DrawImageQuad(image, corner, RendererBlend(transparent), state.drawMode == DX_DRAWMODE_BILINEAR, mirrored);
}

// The buffers of the shape draws, kept from call to call: a frame's draws
// allocate nothing once the first frame has run.
std::vector<float> shapeXy;
std::vector<Vertex> shapeVertices;

void DrawColourTriangles(const std::vector<float>& xy, unsigned color) {
    const int vertexCount = int(xy.size() / 2);
    const Rgba colour = Tint(color);
    shapeVertices.assign(vertexCount, Vertex{0, 0, colour.r, colour.g, colour.b, colour.a, 0, 0});
    for (int i = 0; i < vertexCount; ++i) {
        shapeVertices[i].x = xy[2 * i];
        shapeVertices[i].y = xy[2 * i + 1];
    }
    ActiveBackend().Geometry(0, RendererBlend(false), false, UvBox{}, shapeVertices.data(), vertexCount, nullptr, 0);
}

void AppendRect(std::vector<float>& xy, float x1, float y1, float x2, float y2) {
    xy.insert(xy.end(), {x1, y1, x2, y1, x2, y2, x1, y1, x2, y2, x1, y2});
}

// A one-pixel line from pixel centre to pixel centre, as the pixels it
// passes: the renderer loses thin slanted quads. The end pixel is left to the
// next line of an outline, so no pixel is drawn twice; only the part on the
// screen is stepped.
void AppendLine(std::vector<float>& xy, float x1, float y1, float x2, float y2) {
    double dx = double(x2) - x1, dy = double(y2) - y1, t0 = 0, t1 = 1;
    auto keep = [&](double p, double q) {  // the part where p t <= q
        if (p == 0) return q >= 0;
        double t = q / p;
        if (p < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        return t0 <= t1;
    };
    if (!keep(-dx, x1 + 1.0) || !keep(dx, screenWidth + 1.0 - x1) || !keep(-dy, y1 + 1.0) ||
        !keep(dy, screenHeight + 1.0 - y1))
        return;
    double sx = x1 + t0 * dx, sy = y1 + t0 * dy, ex = x1 + t1 * dx, ey = y1 + t1 * dy;
    int steps = int(std::ceil(std::max(std::fabs(ex - sx), std::fabs(ey - sy))));
    double lastX = NAN, lastY = NAN;
    for (int i = 0; i < std::max(steps, 1); ++i) {
        double t = steps ? double(i) / steps : 0;
        double px = std::floor(sx + (ex - sx) * t), py = std::floor(sy + (ey - sy) * t);
        if (px == lastX && py == lastY) continue;
        AppendRect(xy, float(px), float(py), float(px + 1), float(py + 1));
        lastX = px;
        lastY = py;
    }
}

// A filled oval covers the pixels whose centres lie strictly inside it: in
// the row dy from its centre, the columns -k to k; -1 when none.
std::int64_t OvalHalfRow(std::int64_t dy, double rx, double ry) {
    const double t = 1 - (double(dy) / ry) * (double(dy) / ry);
    if (t <= 0) return -1;
    const double w = std::min(rx * std::sqrt(t), 1e9);
    return std::int64_t(std::ceil(w)) - 1;
}

// Ovals up to this radius are drawn as one quad of a disc image made once
// for their radii; larger ones as a rectangle for each row.
constexpr int discRadius = 64;
std::vector<Image> discs((discRadius + 1) * (discRadius + 1));

const Image* Disc(int rx, int ry) {
    Image& disc = discs[rx * (discRadius + 1) + ry];
    if (disc.texture) return &disc;
    const int width = 2 * rx + 1, height = 2 * ry + 1;
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4, 0);
    for (int row = 0; row < height; ++row) {
        const std::int64_t k = OvalHalfRow(row - ry, rx, ry);
        for (std::int64_t column = rx - k; column <= rx + k; ++column) {
            std::uint8_t* p = &pixels[(std::size_t(row) * width + column) * 4];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    }
    if (!PackCell(pixels.data(), width, height, 0, 0, width, height, disc, discPages)) return nullptr;
    Attach(disc);
    return &disc;
}

void FillOval(int x, int y, int rx, int ry, unsigned color) {
    if (rx == 0 || ry == 0) return;
    if (rx <= discRadius && ry <= discRadius) {
        if (const Image* disc = Disc(rx, ry)) {
            const float l = float(x - rx), t = float(y - ry), r = float(x + rx + 1), b = float(y + ry + 1);
            const float corner[4][2] = {{l, t}, {r, t}, {r, b}, {l, b}};
            // The disc's clear corners must not cover what is under them.
            const Blend blend = state.blendMode == DX_BLENDMODE_NOBLEND ? Blend::Alpha : RendererBlend(false);
            DrawImageQuad(*disc, corner, blend, false, false, color);
        }
        return;
    }
    shapeXy.clear();
    const std::int64_t top = std::max<std::int64_t>(-ry, -std::int64_t(y) - 1);
    const std::int64_t bottom = std::min<std::int64_t>(ry, std::int64_t(screenHeight) - y);
    for (std::int64_t dy = top; dy <= bottom; ++dy) {
        const std::int64_t k = OvalHalfRow(dy, rx, ry);
        if (k < 0) continue;
        const std::int64_t left = std::max<std::int64_t>(x - k, -1);
        const std::int64_t right = std::min<std::int64_t>(x + k + 1, screenWidth + 1);
        if (left >= right) continue;
        AppendRect(shapeXy, float(left), float(y + dy), float(right), float(y + dy + 1));
    }
    if (!shapeXy.empty()) DrawColourTriangles(shapeXy, color);
}

}  // namespace

void ResetImages() {
    images.Clear();
    textures.Clear();
    pages.clear();
    discPages.clear();
    std::fill(discs.begin(), discs.end(), Image{});
    state = DrawState{};
}

bool ImageAlive(int handle) { return images.Get(handle) != nullptr; }

}  // namespace platform

using namespace platform;

int SetDrawScreen(int screen) { return screen == DX_SCREEN_BACK || screen == DX_SCREEN_FRONT ? 0 : -1; }

int ClearDrawScreen() {
    ActiveBackend().Clear();
    return 0;
}

namespace {

int ImageSideLimit() {
    const int renderer = ActiveBackend().MaxTextureSide();
    return renderer > 0 && renderer < MaxImageSide ? renderer : MaxImageSide;
}

}  // namespace

int CreateGraphFromMem(const void* image, int imageSize) {
    RgbaImage decoded;
    if (imageSize <= 0 || !DecodePng(image, static_cast<std::size_t>(imageSize), decoded, ImageSideLimit())) return -1;
    int handle = -1;
    return MakeCells(decoded, 1, 1, decoded.width, decoded.height, &handle) ? handle : -1;
}

int CreateDivGraphFromMem(const void* image, int imageSize, int allNum, int xNum, int yNum,
                          int xSize, int ySize, int* handles) {
    if (allNum <= 0 || !handles) return -1;
    for (int i = 0; i < allNum; ++i) handles[i] = -1;
    RgbaImage decoded;
    if (xNum <= 0 || yNum <= 0 || xSize <= 0 || ySize <= 0 ||
        std::int64_t(allNum) > std::int64_t(xNum) * yNum || imageSize <= 0 ||
        !DecodePng(image, static_cast<std::size_t>(imageSize), decoded, ImageSideLimit()) ||
        std::int64_t(xNum) * xSize > decoded.width || std::int64_t(yNum) * ySize > decoded.height)
        return -1;
    return MakeCells(decoded, allNum, xNum, xSize, ySize, handles) ? 0 : -1;
}

int MakeGraph(int sizeX, int sizeY, int) {
    if (sizeX <= 0 || sizeY <= 0) return -1;
    int texture = AddTexture(ActiveBackend().CreateTargetTexture(sizeX, sizeY), sizeX, sizeY, true);
    if (texture < 0) return -1;
    return AddImage(OwnCell(texture, 0, 0, sizeX, sizeY, sizeX, sizeY));
}

int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int grHandle, int) {
    Image* image = images.Get(grHandle);
    if (!image) return -1;
    Texture& t = *textures.Get(image->texture);
    if (!t.target || x1 < 0 || y1 < 0 || x2 > screenWidth || y2 > screenHeight || x2 <= x1 || y2 <= y1)
        return -1;
    int width = std::min(x2 - x1, t.width), height = std::min(y2 - y1, t.height);
    return ActiveBackend().CaptureScreen(t.backendId, x1, y1, width, height) ? 0 : -1;
}

int DeleteGraph(int grHandle) {
    if (!images.Get(grHandle)) return -1;
    DropImage(grHandle);
    return 0;
}

int GetGraphSize(int grHandle, int* sizeX, int* sizeY) {
    Image* image = images.Get(grHandle);
    if (!image) return -1;
    if (sizeX) *sizeX = image->width;
    if (sizeY) *sizeY = image->height;
    return 0;
}

int DrawGraph(int x, int y, int grHandle, int transFlag) {
    Image* image = images.Get(grHandle);
    if (!image) return -1;
    Record("DrawGraph", grHandle, float(x), float(y));
    float l = float(x), t = float(y), r = l + float(image->width), b = t + float(image->height);
    const float corner[4][2] = {{l, t}, {r, t}, {r, b}, {l, b}};
    DrawImageQuad(*image, corner, transFlag != FALSE, false);
    return 0;
}

int DrawRotaGraphF(float x, float y, double extRate, double angle, int grHandle, int transFlag,
                   int turnFlag) {
    Image* image = images.Get(grHandle);
    if (!image) return -1;
    Record("DrawRotaGraphF", grHandle, x, y, 0, 0, 0, 0, angle, extRate);
    float hw = float(image->width * extRate / 2), hh = float(image->height * extRate / 2);
    const float turn = float(angle), c = std::cos(turn), s = std::sin(turn);
    const float local[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    float corner[4][2];
    for (int i = 0; i < 4; ++i) {
        corner[i][0] = x + local[i][0] * c - local[i][1] * s;
        corner[i][1] = y + local[i][0] * s + local[i][1] * c;
    }
    DrawImageQuad(*image, corner, transFlag != FALSE, turnFlag != FALSE);
    return 0;
}

int DrawModiGraphF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                   int grHandle, int transFlag) {
    Image* image = images.Get(grHandle);
    if (!image) return -1;
    Record("DrawModiGraphF", grHandle, x1, y1, x3, y3);
    const float corner[4][2] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    DrawImageQuad(*image, corner, transFlag != FALSE, false);
    return 0;
}

int DrawPolygon(const VERTEX* vertices, int polygonNum, int grHandle, int transFlag, int uvScaling) {
    Image* image = images.Get(grHandle);
    if (!image || !vertices || polygonNum <= 0) return -1;
    Record("DrawPolygon", grHandle, vertices[0].x, vertices[0].y, 0, 0, 0, polygonNum);
    const Texture& t = *textures.Get(image->texture);
    // Texture coordinates span the cell; without uvScaling they span the
    // picture the cell was cut from, which for a whole image is the same.
    const float spanX = float(uvScaling ? image->width : image->pictureWidth);
    const float spanY = float(uvScaling ? image->height : image->pictureHeight);
    const float baseX = float(uvScaling ? image->x : image->x - image->cellX);
    const float baseY = float(uvScaling ? image->y : image->y - image->cellY);
    const Rgba tint = Tint(0xFFFFFF);
    shapeVertices.resize(std::size_t(polygonNum) * 3);
    for (std::size_t i = 0; i < shapeVertices.size(); ++i) {
        const VERTEX& in = vertices[i];
        Vertex& v = shapeVertices[i];
        // The game's coordinates put pixel centres on whole numbers.
        v.x = in.x + 0.5f;
        v.y = in.y + 0.5f;
        v.u = (baseX + in.u * spanX) / float(t.width);
        v.v = (baseY + in.v * spanY) / float(t.height);
        v.r = static_cast<std::uint8_t>(in.r * tint.r / 255);
        v.g = static_cast<std::uint8_t>(in.g * tint.g / 255);
        v.b = static_cast<std::uint8_t>(in.b * tint.b / 255);
        v.a = static_cast<std::uint8_t>(in.a * tint.a / 255);
    }
    ActiveBackend().Geometry(t.backendId, RendererBlend(transFlag != FALSE),
                             state.drawMode == DX_DRAWMODE_BILINEAR, image->box, shapeVertices.data(),
                             static_cast<int>(shapeVertices.size()), nullptr, 0);
    return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned color, int fillFlag) {
    Record("DrawBox", 0, float(x1), float(y1), float(x2), float(y2), color, fillFlag);
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    shapeXy.clear();
    if (fillFlag) {
        AppendRect(shapeXy, float(x1), float(y1), float(x2), float(y2));
    } else if (std::int64_t(x2) - x1 <= 2 || std::int64_t(y2) - y1 <= 2) {
        AppendRect(shapeXy, float(x1), float(y1), float(x2), float(y2));
    } else {
        AppendRect(shapeXy, float(x1), float(y1), float(x2), float(y1 + 1));
        AppendRect(shapeXy, float(x1), float(y2 - 1), float(x2), float(y2));
        AppendRect(shapeXy, float(x1), float(y1 + 1), float(x1 + 1), float(y2 - 1));
        AppendRect(shapeXy, float(x2 - 1), float(y1 + 1), float(x2), float(y2 - 1));
    }
    if (x2 > x1 && y2 > y1) DrawColourTriangles(shapeXy, color);
    return 0;
}

int DrawOval(int x, int y, int rx, int ry, unsigned color, int fillFlag) {
    Record("DrawOval", 0, float(x), float(y), float(rx), float(ry), color, fillFlag);
    if (rx < 0 || ry < 0) return -1;
    if (fillFlag) {
        FillOval(x, y, rx, ry, color);
        return 0;
    }
    int segments = int(std::clamp((std::int64_t(rx) + ry) * 2, std::int64_t(12), std::int64_t(180)));
    float cx = x + 0.5f, cy = y + 0.5f;
    shapeXy.clear();
    for (int i = 0; i < segments; ++i) {
        double a0 = 2 * M_PI * i / segments, a1 = 2 * M_PI * (i + 1) / segments;
        float x0 = cx + float(rx * std::cos(a0)), y0 = cy + float(ry * std::sin(a0));
        float x1 = cx + float(rx * std::cos(a1)), y1 = cy + float(ry * std::sin(a1));
        AppendLine(shapeXy, x0, y0, x1, y1);
    }
    if (!shapeXy.empty()) DrawColourTriangles(shapeXy, color);
    return 0;
}

int DrawCircle(int x, int y, int r, unsigned color, int fillFlag) {
    return DrawOval(x, y, r, r, color, fillFlag);
}

int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, unsigned color, int fillFlag) {
    Record("DrawTriangle", 0, float(x1), float(y1), float(x2), float(y2), color, fillFlag);
    shapeXy.clear();
    if (fillFlag) {
        shapeXy.insert(shapeXy.end(), {float(x1), float(y1), float(x2), float(y2), float(x3), float(y3)});
    } else {
        AppendLine(shapeXy, x1 + 0.5f, y1 + 0.5f, x2 + 0.5f, y2 + 0.5f);
        AppendLine(shapeXy, x2 + 0.5f, y2 + 0.5f, x3 + 0.5f, y3 + 0.5f);
        AppendLine(shapeXy, x3 + 0.5f, y3 + 0.5f, x1 + 0.5f, y1 + 0.5f);
    }
    if (!shapeXy.empty()) DrawColourTriangles(shapeXy, color);
    return 0;
}

int SetDrawBlendMode(int blendMode, int blendParam) {
    if (blendMode != DX_BLENDMODE_NOBLEND && blendMode != DX_BLENDMODE_ALPHA &&
        blendMode != DX_BLENDMODE_ADD)
        return -1;
    state.blendMode = blendMode;
    state.blendParam = std::clamp(blendParam, 0, 255);
    return 0;
}

int SetDrawBright(int red, int green, int blue) {
    state.brightR = std::clamp(red, 0, 255);
    state.brightG = std::clamp(green, 0, 255);
    state.brightB = std::clamp(blue, 0, 255);
    return 0;
}

int SetDrawMode(int drawMode) {
    if (drawMode != DX_DRAWMODE_NEAREST && drawMode != DX_DRAWMODE_BILINEAR) return -1;
    state.drawMode = drawMode;
    return 0;
}

unsigned GetColor(int red, int green, int blue) {
    return (unsigned(Clamp255(red)) << 16) | (unsigned(Clamp255(green)) << 8) | unsigned(Clamp255(blue));
}

namespace platform {

// Text goes through the same tint and blend as images.
void DrawTextTinted(int font, int x, int y, std::string_view textCp932, unsigned color,
                    unsigned edgeColor) {
    ActiveBackend().DrawText(font, x, y, textCp932, color, edgeColor, RendererBlend(true),
                             Tint(0xFFFFFF));
}
void RecordText(int font, int x, int y, unsigned color, std::string_view text) {
    Record("DrawFormatStringToHandle", font, float(x), float(y), 0, 0, color, 0, 0, 1, text);
}

}  // namespace platform

namespace render {

void SetAtlas(bool on) { platform::atlasOn = on; }

}  // namespace render
