#pragma once
// Builds RIFF/WAVE files for the audio tests: a header and a quiet tone of a given length, in
// the sample formats the tests need, so no sound file has to ship with the tests.
#include <cstdint>
#include <string>

struct WavFormat {
    uint16_t formatTag = 1;  // 1: integer PCM
    uint16_t channels = 2;
    uint32_t sampleRate = 44100;
    uint16_t bitsPerSample = 16;
};

namespace wav_detail {
inline void Put16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}
inline void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}
}  // namespace wav_detail

/// A complete WAV file holding `frames` sample frames (one sample per channel each).
inline std::string WavBytes(const WavFormat& format, uint32_t frames) {
    using wav_detail::Put16;
    using wav_detail::Put32;
    const uint32_t bytesPerSample = format.bitsPerSample / 8u;
    const uint32_t blockAlign = bytesPerSample * format.channels;
    std::string samples;
    for (uint32_t frame = 0; frame < frames; ++frame) {
        const int sign = (frame / 50) % 2 == 0 ? 1 : -1;  // a quiet square wave of 441 Hz
        for (uint16_t channel = 0; channel < format.channels; ++channel) {
            if (bytesPerSample == 1) {
                samples.push_back(static_cast<char>(128 + sign * 12));
            } else {
                Put16(samples, static_cast<uint16_t>(static_cast<int16_t>(sign * 3000)));
            }
        }
    }
    std::string file = "RIFF";
    Put32(file, 36 + static_cast<uint32_t>(samples.size()));
    file += "WAVEfmt ";
    Put32(file, 16);
    Put16(file, format.formatTag);
    Put16(file, format.channels);
    Put32(file, format.sampleRate);
    Put32(file, format.sampleRate * blockAlign);
    Put16(file, blockAlign);
    Put16(file, format.bitsPerSample);
    file += "data";
    Put32(file, static_cast<uint32_t>(samples.size()));
    return file + samples;
}

/// A 44.1 kHz stereo file lasting `seconds` (rounded down to whole frames), the device's own
/// format, so its decoded length is exact.
inline std::string WavSeconds(double seconds) {
    return WavBytes({}, static_cast<uint32_t>(seconds * 44100));
}
