// Hexadecimal digit pairs: every byte in either case, and nothing that is not a digit.
#include "engine/core/HexDigits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

using engine::HexDigits;

TEST(HexDigitsTest, EveryByteReadsBackFromItsDigitsInEitherCase) {
    for (const char* digits : {"0123456789ABCDEF", "0123456789abcdef"}) {
        for (int value = 0; value < 256; ++value) {
            EXPECT_EQ(HexDigits::ParseByte(digits[value / 16], digits[value % 16]), static_cast<std::uint8_t>(value))
                << digits[value / 16] << digits[value % 16];
        }
    }
    EXPECT_EQ(HexDigits::ParseByte('a', 'F'), 0xAF) << "the cases may mix";
}

TEST(HexDigitsTest, APairWithAnythingButADigitIsNoByte) {
    // The characters just outside each digit range, and look-alikes.
    for (char other : {'/', ':', '@', 'G', '`', 'g', ' ', '-', '+', 'x', '\0', static_cast<char>(0xC3)}) {
        EXPECT_EQ(HexDigits::ParseByte(other, '0'), std::nullopt) << static_cast<int>(other);
        EXPECT_EQ(HexDigits::ParseByte('0', other), std::nullopt) << static_cast<int>(other);
    }
}

}  // namespace
