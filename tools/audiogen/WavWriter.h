#pragma once
// Writes 16-bit mono PCM as a RIFF/WAVE file.
#include <cstdint>
#include <string>
#include <vector>

class WavWriter {
public:
    /// The whole file's bytes.
    static std::string Bytes(const std::vector<int16_t>& samples, int sampleRate);
};
