#pragma once
// Bytes written as lowercase hexadecimal digit pairs, the form digests and identifiers take here.
#include <cstddef>
#include <string>

namespace engine::crypto_internal {

inline std::string LowerHex(const unsigned char* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 0x0f];
    }
    return hex;
}

}  // namespace engine::crypto_internal
