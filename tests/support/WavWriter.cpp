#include "support/WavWriter.h"

#include <cmath>

#include "support/ArchiveWriter.h"

namespace {

void PutUint16(std::string& bytes, unsigned value) {
    bytes.push_back(static_cast<char>(value));
    bytes.push_back(static_cast<char>(value >> 8));
}

}  // namespace

std::string WavBytes(int sampleRate, int samples) {
    std::string bytes = "RIFF";
    PutUint32(bytes, 36 + samples * 2);
    bytes += "WAVEfmt ";
    PutUint32(bytes, 16);
    PutUint16(bytes, 1);
    PutUint16(bytes, 1);
    PutUint32(bytes, sampleRate);
    PutUint32(bytes, sampleRate * 2);
    PutUint16(bytes, 2);
    PutUint16(bytes, 16);
    bytes += "data";
    PutUint32(bytes, samples * 2);
    for (int i = 0; i < samples; ++i)
        PutUint16(bytes, static_cast<unsigned>(static_cast<int>(8000 * std::sin(i * 0.1)) & 0xFFFF));
    return bytes;
}
