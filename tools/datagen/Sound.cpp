#include "Sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace {

void Put16(std::ofstream& out, uint16_t v) {
    out.put(static_cast<char>(v));
    out.put(static_cast<char>(v >> 8));
}

void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

double Envelope(double t, double length) {
    const double attack = std::min(0.005, length / 4);
    if (t < attack) return t / attack;
    return std::max(0.0, 1.0 - (t - attack) / (length - attack));
}

// Equal temperament over a major scale.
double DegreeHz(double rootHz, int degree) {
    static const int steps[7] = {0, 2, 4, 5, 7, 9, 11};
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    const int inScale = degree - octave * 7;
    return rootHz * std::pow(2.0, octave + steps[inScale] / 12.0);
}

}  // namespace

bool SaveWav(const Samples& samples, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, SampleRate);
    Put32(out, SampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (float s : samples) Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32000)));
    return static_cast<bool>(out);
}

Samples Sweep(double seconds, double fromHz, double toHz, double volume, bool square) {
    Samples out(static_cast<size_t>(seconds * SampleRate));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double hz = fromHz + (toHz - fromHz) * t / seconds;
        phase += 2 * M_PI * hz / SampleRate;
        const double wave = square ? (std::sin(phase) >= 0 ? 0.6 : -0.6) : std::sin(phase);
        out[i] = static_cast<float>(wave * volume * Envelope(t, seconds));
    }
    return out;
}

Samples NoiseBurst(double seconds, double volume) {
    Samples out(static_cast<size_t>(seconds * SampleRate));
    uint32_t state = 12345;
    for (size_t i = 0; i < out.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const double noise = static_cast<double>(state >> 8) / (1u << 24) * 2 - 1;
        out[i] = static_cast<float>(noise * volume * Envelope(static_cast<double>(i) / SampleRate, seconds));
    }
    return out;
}

void Mix(Samples& a, const Samples& b, size_t at) {
    if (a.size() < at + b.size()) a.resize(at + b.size());
    for (size_t i = 0; i < b.size(); ++i) a[at + i] += b[i];
}

Samples Tune(const std::vector<int>& melody, const std::vector<int>& bass, double beatsPerMinute, double rootHz) {
    const double beat = 60.0 / beatsPerMinute;
    const size_t beatSamples = static_cast<size_t>(beat * SampleRate);
    Samples out(beatSamples * melody.size());
    for (size_t i = 0; i < melody.size(); ++i) {
        if (melody[i] < 0) continue;
        Samples note = Sweep(beat * 0.9, DegreeHz(rootHz, melody[i]), DegreeHz(rootHz, melody[i]), 0.25, true);
        Mix(out, note, i * beatSamples);
    }
    const size_t bar = beatSamples * 4;
    for (size_t b = 0; b * bar < out.size(); ++b) {
        const int degree = bass[b % bass.size()];
        Samples note = Sweep(beat * 3.9, DegreeHz(rootHz / 2, degree), DegreeHz(rootHz / 2, degree), 0.3);
        Mix(out, note, b * bar);
    }
    out.resize(beatSamples * melody.size());
    return out;
}
