/*
 * Reads a pair of hexadecimal digits as one byte, refusing the pair when either character is no
 * digit.
 */
#include "engine/core/HexDigits.h"

namespace engine {
namespace {

int DigitValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::uint8_t> HexDigits::ParseByte(char high, char low) {
    const int highValue = DigitValue(high);
    const int lowValue = DigitValue(low);
    if (highValue < 0 || lowValue < 0) return std::nullopt;
    // At most 15 * 16 + 15 = 255, so the cast loses nothing.
    return static_cast<std::uint8_t>(highValue * 16 + lowValue);
}

}  // namespace engine
