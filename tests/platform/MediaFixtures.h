// Small PNG and WAV images built in memory, so the loaders see real files.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// RGBA of each pixel as 0xRRGGBBAA.
Bytes MakePng(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel);
Bytes MakeSolidPng(int width, int height, std::uint32_t rgba);

// 16-bit mono PCM of the given length at 22050 Hz.
Bytes MakeWav(int milliseconds);
