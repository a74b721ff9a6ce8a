#pragma once

#include <string>
#include <vector>

// Mono 16-bit PCM at 22050 Hz, samples in -1..1.
constexpr int SampleRate = 22050;

using Samples = std::vector<float>;

bool SaveWav(const Samples& samples, const std::string& path);

// A tone sweeping from one pitch to another with a quick attack and decay.
Samples Sweep(double seconds, double fromHz, double toHz, double volume, bool square = false);
// A burst of noise that fades out.
Samples NoiseBurst(double seconds, double volume);
// Plays b over a.
void Mix(Samples& a, const Samples& b, size_t at = 0);

// A short looping tune: one note per beat from the scale degrees given
// (-1 a rest), over a bass note per bar. Its length is whole bars, so the
// loop point falls on a bar line.
Samples Tune(const std::vector<int>& melody, const std::vector<int>& bass, double beatsPerMinute,
             double rootHz);
