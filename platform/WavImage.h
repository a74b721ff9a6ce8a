// The RIFF header of a WAV image, read without decoding the samples.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct WavInfo {
    bool valid = false;
    int channels = 0, sampleRate = 0, bitsPerSample = 0;
    std::uint32_t dataSize = 0;
    int durationMs = 0;
};

WavInfo ReadWavInfo(const std::uint8_t* image, std::size_t size);

}  // namespace platform
