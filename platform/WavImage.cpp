#include "platform/WavImage.h"

#include <cstring>

namespace platform {
namespace {

std::uint32_t Le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

}  // namespace

WavInfo ReadWavInfo(const std::uint8_t* image, std::size_t size) {
    WavInfo info;
    if (!image || size < 12 || std::memcmp(image, "RIFF", 4) != 0 ||
        std::memcmp(image + 8, "WAVE", 4) != 0)
        return info;
    bool haveFormat = false, haveData = false;
    std::uint32_t byteRate = 0;
    std::size_t pos = 12;
    while (pos + 8 <= size && !(haveFormat && haveData)) {
        const std::uint8_t* chunk = image + pos;
        std::uint32_t length = Le32(chunk + 4);
        std::size_t body = pos + 8;
        std::size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || available < 16) return info;
            info.channels = Le16(chunk + 10);
            info.sampleRate = static_cast<int>(Le32(chunk + 12));
            byteRate = Le32(chunk + 16);
            info.bitsPerSample = Le16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The mixer would trust the claimed size and ask for all of it.
            if (length > available) return info;
            info.dataSize = length;
            haveData = true;
        }
        if (length > available) break;
        pos = body + length + (length & 1);
    }
    // Rates far outside real sound would be resampled into huge buffers.
    if (!haveFormat || !haveData || info.channels <= 0 || info.sampleRate < 1000 ||
        info.sampleRate > 384000 || byteRate == 0)
        return info;
    info.durationMs = static_cast<int>(std::uint64_t(info.dataSize) * 1000 / byteRate);
    info.valid = true;
    return info;
}

}  // namespace platform
