// Image handles and every draw call. A sheet is one texture and each of its
// cells a handle onto a rectangle of it, so the shots of a frame share a
// texture and go to the renderer in a few batches.
#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "platform/Backend.h"
#include "platform/DxLib.h"
#include "platform/HandleTable.h"
#include "platform/PngImage.h"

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
    int x = 0, y = 0, width = 0, height = 0;
};

HandleTable<Texture> textures;
HandleTable<Image> images;
DrawState state;

constexpr int screenWidth = 640, screenHeight = 480;

int AddTexture(int backendId, int width, int height, bool target) {
    if (backendId <= 0) return -1;
    return textures.Add({backendId, width, height, 0, target});
}

int AddImage(int texture, int x, int y, int width, int height) {
    textures.Get(texture)->users++;
    return images.Add({texture, x, y, width, height});
}

void DropImage(int handle) {
    Image* image = images.Get(handle);
    if (!image) return;
    int texture = image->texture;
    images.Remove(handle);
    Texture* t = textures.Get(texture);
    if (t && --t->users == 0) {
        ActiveBackend().DestroyTexture(t->backendId);
        textures.Remove(texture);
    }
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

Vertex Tint(unsigned rgb) {
    Vertex v{};
    v.r = static_cast<std::uint8_t>(((rgb >> 16) & 0xFF) * Clamp255(state.brightR) / 255);
    v.g = static_cast<std::uint8_t>(((rgb >> 8) & 0xFF) * Clamp255(state.brightG) / 255);
    v.b = static_cast<std::uint8_t>((rgb & 0xFF) * Clamp255(state.brightB) / 255);
    v.a = VertexAlpha();
    return v;
}

void Record(const char* call, int handle, float x, float y, float x2 = 0, float y2 = 0,
            unsigned color = 0, int fill = 0, double angle = 0, double scale = 1,
            std::string_view text = {}) {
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
    ActiveBackend().Note(note, state);
}

// Draws the image onto the quadrilateral of its corners in the order top
// left, top right, bottom right, bottom left.
void DrawImageQuad(const Image& image, const float (&corner)[4][2], bool transparent, bool mirrored) {
    const Texture& t = *textures.Get(image.texture);
    float u0 = float(image.x) / t.width, u1 = float(image.x + image.width) / t.width;
    float v0 = float(image.y) / t.height, v1 = float(image.y + image.height) / t.height;
    if (mirrored) std::swap(u0, u1);
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Vertex tint = Tint(0xFFFFFF);
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = tint;
        quad[i].x = corner[i][0];
        quad[i].y = corner[i][1];
        quad[i].u = uv[i][0];
        quad[i].v = uv[i][1];
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    ActiveBackend().Geometry(t.backendId, RendererBlend(transparent),
                             state.drawMode == DX_DRAWMODE_BILINEAR, quad, 4, indices, 6);
}

void DrawColourTriangles(const float* xy, int vertexCount, unsigned color) {
    Vertex tint = Tint(color);
    std::vector<Vertex> vertices(vertexCount, tint);
    for (int i = 0; i < vertexCount; ++i) {
        vertices[i].x = xy[2 * i];
        vertices[i].y = xy[2 * i + 1];
    }
    ActiveBackend().Geometry(0, RendererBlend(false), false, vertices.data(), vertexCount, nullptr, 0);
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

}  // namespace

void ResetImages() {
    images.Clear();
    textures.Clear();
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
    int texture = AddTexture(ActiveBackend().CreateTexture(decoded.pixels.data(), decoded.width,
                                                           decoded.height),
                             decoded.width, decoded.height, false);
    if (texture < 0) return -1;
    return AddImage(texture, 0, 0, decoded.width, decoded.height);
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
    int texture = AddTexture(ActiveBackend().CreateTexture(decoded.pixels.data(), decoded.width,
                                                           decoded.height),
                             decoded.width, decoded.height, false);
    if (texture < 0) return -1;
    for (int i = 0; i < allNum; ++i)
        handles[i] = AddImage(texture, (i % xNum) * xSize, (i / xNum) * ySize, xSize, ySize);
    return 0;
}

int MakeGraph(int sizeX, int sizeY, int) {
    if (sizeX <= 0 || sizeY <= 0) return -1;
    int texture = AddTexture(ActiveBackend().CreateTargetTexture(sizeX, sizeY), sizeX, sizeY, true);
    if (texture < 0) return -1;
    return AddImage(texture, 0, 0, sizeX, sizeY);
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
    float c = float(std::cos(angle)), s = float(std::sin(angle));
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
    // Texture coordinates span the cell; without uvScaling they are taken as
    // they stand on the texture, which for a whole image is the same.
    float uScale = uvScaling ? float(image->width) / t.width : 1.0f;
    float vScale = uvScaling ? float(image->height) / t.height : 1.0f;
    float uBase = uvScaling ? float(image->x) / t.width : 0.0f;
    float vBase = uvScaling ? float(image->y) / t.height : 0.0f;
    Vertex tint = Tint(0xFFFFFF);
    std::vector<Vertex> out(std::size_t(polygonNum) * 3);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const VERTEX& in = vertices[i];
        Vertex& v = out[i];
        // The game's coordinates put pixel centres on whole numbers.
        v.x = in.x + 0.5f;
        v.y = in.y + 0.5f;
        v.u = uBase + in.u * uScale;
        v.v = vBase + in.v * vScale;
        v.r = static_cast<std::uint8_t>(in.r * tint.r / 255);
        v.g = static_cast<std::uint8_t>(in.g * tint.g / 255);
        v.b = static_cast<std::uint8_t>(in.b * tint.b / 255);
        v.a = static_cast<std::uint8_t>(in.a * tint.a / 255);
    }
    ActiveBackend().Geometry(t.backendId, RendererBlend(transFlag != FALSE),
                             state.drawMode == DX_DRAWMODE_BILINEAR, out.data(),
                             static_cast<int>(out.size()), nullptr, 0);
    return 0;
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned color, int fillFlag) {
    Record("DrawBox", 0, float(x1), float(y1), float(x2), float(y2), color, fillFlag);
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    std::vector<float> xy;
    if (fillFlag) {
        AppendRect(xy, float(x1), float(y1), float(x2), float(y2));
    } else if (std::int64_t(x2) - x1 <= 2 || std::int64_t(y2) - y1 <= 2) {
        AppendRect(xy, float(x1), float(y1), float(x2), float(y2));
    } else {
        AppendRect(xy, float(x1), float(y1), float(x2), float(y1 + 1));
        AppendRect(xy, float(x1), float(y2 - 1), float(x2), float(y2));
        AppendRect(xy, float(x1), float(y1 + 1), float(x1 + 1), float(y2 - 1));
        AppendRect(xy, float(x2 - 1), float(y1 + 1), float(x2), float(y2 - 1));
    }
    if (x2 > x1 && y2 > y1) DrawColourTriangles(xy.data(), int(xy.size() / 2), color);
    return 0;
}

int DrawOval(int x, int y, int rx, int ry, unsigned color, int fillFlag) {
    Record("DrawOval", 0, float(x), float(y), float(rx), float(ry), color, fillFlag);
    if (rx < 0 || ry < 0) return -1;
    int segments = int(std::clamp((std::int64_t(rx) + ry) * 2, std::int64_t(12), std::int64_t(180)));
    float cx = x + 0.5f, cy = y + 0.5f;
    std::vector<float> xy;
    for (int i = 0; i < segments; ++i) {
        double a0 = 2 * M_PI * i / segments, a1 = 2 * M_PI * (i + 1) / segments;
        float x0 = cx + float(rx * std::cos(a0)), y0 = cy + float(ry * std::sin(a0));
        float x1 = cx + float(rx * std::cos(a1)), y1 = cy + float(ry * std::sin(a1));
        if (fillFlag)
            xy.insert(xy.end(), {cx, cy, x0, y0, x1, y1});
        else
            AppendLine(xy, x0, y0, x1, y1);
    }
    DrawColourTriangles(xy.data(), int(xy.size() / 2), color);
    return 0;
}

int DrawCircle(int x, int y, int r, unsigned color, int fillFlag) {
    return DrawOval(x, y, r, r, color, fillFlag);
}

int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, unsigned color, int fillFlag) {
    Record("DrawTriangle", 0, float(x1), float(y1), float(x2), float(y2), color, fillFlag);
    std::vector<float> xy;
    if (fillFlag) {
        xy = {float(x1), float(y1), float(x2), float(y2), float(x3), float(y3)};
    } else {
        AppendLine(xy, x1 + 0.5f, y1 + 0.5f, x2 + 0.5f, y2 + 0.5f);
        AppendLine(xy, x2 + 0.5f, y2 + 0.5f, x3 + 0.5f, y3 + 0.5f);
        AppendLine(xy, x3 + 0.5f, y3 + 0.5f, x1 + 0.5f, y1 + 0.5f);
    }
    if (!xy.empty()) DrawColourTriangles(xy.data(), int(xy.size() / 2), color);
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
