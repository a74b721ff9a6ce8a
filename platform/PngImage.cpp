#include "platform/PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <new>

namespace platform {

namespace {

std::uint32_t Be32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

bool DecodePng(const void* image, std::size_t size, RgbaImage& out, int maxSide) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The header chunk comes first: signature, length, "IHDR", width, height.
    const auto* bytes = static_cast<const unsigned char*>(image);
    if (!image || size < 24 || std::memcmp(image, signature, sizeof signature) != 0 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return false;
    const std::uint32_t width = Be32(bytes + 16), height = Be32(bytes + 20);
    if (width == 0 || height == 0 || width > std::uint32_t(maxSide) || height > std::uint32_t(maxSide))
        return false;
    if (size > 0x7fffffff) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(image, static_cast<int>(size));
    if (!rw) return false;
    SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!decoded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    try {
        out.pixels.resize(std::size_t(rgba->w) * rgba->h * 4);
    } catch (const std::bad_alloc&) {
        SDL_FreeSurface(rgba);
        out = RgbaImage();
        return false;
    }
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(out.pixels.data() + std::size_t(row) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(row) * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out.width > 0 && out.height > 0;
}

}  // namespace platform
