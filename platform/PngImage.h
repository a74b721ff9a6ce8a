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

// False for anything that is not a complete PNG image.
bool DecodePng(const void* image, std::size_t size, RgbaImage& out);

}  // namespace platform
