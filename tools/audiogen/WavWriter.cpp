/*
 * Builds a whole WAV file in memory, a 44-byte header and then the samples, with each number
 * written low byte first whatever the machine's own order.
 */
#include "audiogen/WavWriter.h"

namespace {

void Put16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xffff);
    Put16(out, value >> 16);
}

}  // namespace

std::string WavWriter::Bytes(const std::vector<int16_t>& samples, int sampleRate) {
    const auto rate = static_cast<uint32_t>(sampleRate);
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string file = "RIFF";
    // This size leaves out the 8 bytes up to and including itself: 100 samples make 200 data
    // bytes, so 236 here and 244 in the file.
    Put32(file, 36 + dataBytes);
    file += "WAVEfmt ";
    Put32(file, 16);
    Put16(file, 1);  // integer PCM
    Put16(file, 1);  // mono
    Put32(file, rate);
    Put32(file, rate * 2);
    Put16(file, 2);
    Put16(file, 16);
    file += "data";
    Put32(file, dataBytes);
    for (int16_t sample : samples) Put16(file, static_cast<uint16_t>(sample));
    return file;
}
