#pragma once

#include <string>

// A WAV file image of a short tone: 16-bit mono PCM.
std::string WavBytes(int sampleRate = 22050, int samples = 2205);
