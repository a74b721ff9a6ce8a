// PNG images decoded from memory into RGBA bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // row by row, 4 bytes a pixel
};

// The largest side an image may have; larger ones are refused before they are
// decoded, since a small member can claim a picture of gigabytes.
constexpr int MaxImageSide = 8192;

// False for anything that is not a complete PNG image, for one wider or
// higher than maxSide, and when memory runs out.
bool DecodePng(const void* image, std::size_t size, RgbaImage& out, int maxSide = MaxImageSide);

}  // namespace platform
