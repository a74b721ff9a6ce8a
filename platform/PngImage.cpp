#include "platform/PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform {

bool DecodePng(const void* image, std::size_t size, RgbaImage& out) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!image || size < sizeof signature || std::memcmp(image, signature, sizeof signature) != 0)
        return false;
    SDL_RWops* rw = SDL_RWFromConstMem(image, static_cast<int>(size));
    if (!rw) return false;
    SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, "PNG");
    if (!decoded) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(std::size_t(rgba->w) * rgba->h * 4);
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
