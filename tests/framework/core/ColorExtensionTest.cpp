/*
 * Checks the conversion between colours with float channels and hexadecimal text in RGBA order,
 * and the white but fully transparent clearColor. Writing clamps and rounds each channel to a
 * byte, while reading is lenient about length but strict about digits. A round trip over the byte
 * values ties both directions together.
 */
#include "framework/core/ColorExtension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using engine::Color;
using rkFW::Utility::ColorExtension;

// The tolerance is far below one byte step, 1/255 or about 0.0039, so neighbouring byte values
// can't be confused.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

// What clearColor is for: a white picture blended toward it only loses opacity on the way out,
// where toward the engine's transparent black it would turn grey first.
TEST(ColorExtensionTest, BlendingWhiteTowardClearColorKeepsItWhiteAndFadesItOut) {
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(t);
        ExpectColor(Color::LerpUnclamped(Color::white(), ColorExtension::clearColor, t), Color(1, 1, 1, 1 - t));
    }
}

TEST(ColorExtensionTest, ColorToHexWritesEightUppercaseDigitsInRgbaOrder) {
    struct Case {
        Color color;
        const char* hex;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {Color::white(), "FFFFFFFF"},
        {ColorExtension::clearColor, "FFFFFF00"},
        {Color::black(), "000000FF"},
        {Color::red(), "FF0000FF"},
        {Color(0.2f, 0.4f, 0.6f, 0.8f), "336699CC"},
        {Color(10 / 255.0f, 171 / 255.0f, 205 / 255.0f, 239 / 255.0f), "0AABCDEF"},
        {Color(-0.5f, 1.5f, nan, 1), "00FF00FF"},  // out of range: clamped, so still eight digits
    };
    for (const Case& c : cases) EXPECT_EQ(ColorExtension::ColorToHex(c.color), c.hex) << c.color;
}

// Halves go to the even neighbour: 2.5 -> 2 and 128.5 -> 128, where rounding up would give 3 and 129.
TEST(ColorExtensionTest, ColorToHexRoundsHalvesToEven) {
    struct Case {
        float scaled;
        const char* digits;
    };
    // 127.5 and 128.5 both give 80, since 128 is the even neighbour of each. 254.5 goes down to
    // 254, which is FE.
    const Case cases[] = {{0.5f, "00"}, {2.5f, "02"}, {127.5f, "80"}, {128.5f, "80"}, {254.5f, "FE"}};
    for (const Case& c : cases) {
        float channel = c.scaled / 255.0f;
        // Dividing by 255 and multiplying again can miss the half by a float rounding step. Such a
        // case would test ordinary rounding, so it stops here.
        ASSERT_EQ(channel * 255.0f, c.scaled) << "the case needs an exact product";
        EXPECT_EQ(ColorExtension::ColorToHex(Color(channel, 0, 0, 1)).substr(0, 2), c.digits) << c.scaled;
    }
}

TEST(ColorExtensionTest, HexToColorReadsTheSupportedForms) {
    struct Case {
        const char* hex;
        Color color;
    };
    // One leading # is dropped, short text is filled up with F to six digits, and letters may be
    // in either case. A lone # thus becomes FFFFFF, which is white.
    const Case cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)},
        {"00FF0080", Color(0, 1, 0, 128 / 255.0f)},
        {"F00", Color(240 / 255.0f, 15 / 255.0f, 1, 1)},  // padded to F00FFF
        {"ff8000", Color(1, 128 / 255.0f, 0, 1)},
        {"#AbCdEf", Color(0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1)},
        {"#12345678", Color(0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 0x78 / 255.0f)},
        {"1234567", Color(0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1)},     // seventh digit ignored
        {"123456789A", Color(0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1)},  // alpha only from 8 digits
        {"", Color::white()},
        {"#", Color::white()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        ExpectColor(ColorExtension::HexToColor(c.hex), c.color);
    }
}

TEST(ColorExtensionTest, HexToColorRejectsDigitPairsThatAreNotHexadecimal) {
    // Text is judged pair by pair, so "#12 456" fails at " 4" and "-10000" at "-1", forms that the
    // standard number parsers would accept. "##FF0000" fails because just one # is dropped.
    for (const char* hex : {"GG0000", "#12 456", "-10000", "FFFFFX", "12345G78", "##FF0000", "0x1234"}) {
        EXPECT_THROW(ColorExtension::HexToColor(hex), std::invalid_argument) << hex;
    }
}

TEST(ColorExtensionTest, EveryByteSurvivesHexToColorAndBack) {
    const char* digits = "0123456789ABCDEF";
    for (int value = 0; value < 256; ++value) {
        // The high digit comes first: 171 gives 171 / 16 = 10 and 171 % 16 = 11, so "AB".
        std::string pair{digits[value / 16], digits[value % 16]};
        for (std::string hex : {pair + "0000FF", "00" + pair + "00FF", "0000" + pair + "FF", "000000" + pair}) {
            EXPECT_EQ(ColorExtension::ColorToHex(ColorExtension::HexToColor(hex)), hex);
        }
    }
}

}  // namespace
