#pragma once
// Reads back the 16-bit PCM WAV files audiogen writes, for the tests' level checks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

struct PcmWav {
    int channels = 0;
    int sampleRate = 0;
    std::vector<int16_t> samples;

    /// Nothing unless the bytes are RIFF/WAVE with a 16-bit integer PCM format chunk and a data chunk.
    static std::optional<PcmWav> Parse(const std::string& bytes) {
        auto read = [&](size_t at, size_t size) -> uint32_t {
            uint32_t value = 0;
            for (size_t i = 0; i < size; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
            return value;
        };
        if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return std::nullopt;
        PcmWav wav;
        bool hasFormat = false;
        for (size_t at = 12; at + 8 <= bytes.size();) {
            const std::string id = bytes.substr(at, 4);
            const uint32_t size = read(at + 4, 4);
            if (at + 8 + size > bytes.size()) return std::nullopt;
            if (id == "fmt ") {
                if (size < 16 || read(at + 8, 2) != 1 || read(at + 22, 2) != 16) return std::nullopt;
                wav.channels = static_cast<int>(read(at + 10, 2));
                wav.sampleRate = static_cast<int>(read(at + 12, 4));
                hasFormat = true;
            } else if (id == "data" && hasFormat) {
                wav.samples.resize(size / 2);
                for (size_t i = 0; i < wav.samples.size(); ++i)
                    wav.samples[i] = static_cast<int16_t>(read(at + 8 + 2 * i, 2));
                return wav;
            }
            at += 8 + size + (size & 1);
        }
        return std::nullopt;
    }

    int Peak() const {
        int peak = 0;
        for (int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
        return peak;
    }
    double Seconds() const { return static_cast<double>(samples.size()) / (channels * sampleRate); }
    /// The biggest step from one sample to the next, and the step from the last back to the first.
    int LargestStep() const {
        int largest = 0;
        for (size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
        return largest;
    }
    int SeamStep() const { return std::abs(samples.front() - samples.back()); }
};

/// Full scale times 10^(dB / 20).
inline double Level(double decibels) { return 32767.0 * std::pow(10.0, decibels / 20.0); }
