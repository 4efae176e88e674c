// UTF-8 checking, decoding and repair: well-formed text passes unchanged, and each maximal
// ill-formed subsequence becomes one U+FFFD, the same in the decoded code points and in the
// repaired bytes.
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Utf8;

// Runs one table of byte strings through validation, decoding and repair and checks that the three
// agree. A row gives the input, the code points expected from it and the bytes expected after
// repair. Whether the input counts as well-formed is not stored but follows from comparing input
// and repaired bytes.
struct Utf8Case {
    const char* what;
    std::string bytes;
    std::u32string decoded;
    /// The bytes after repair; equal to `bytes` exactly when they are well-formed.
    std::string repaired;
};

const std::string bad = "\xEF\xBF\xBD";

TEST(Utf8Test, EachMaximalIllFormedSubsequenceBecomesOneReplacementCharacter) {
    // E2 82 begins a valid three-byte form, so cut short it yields one replacement; 80 cannot
    // follow E0, so E0 80 80 yields three. Rows with a zero byte pass the length 5, as the string
    // would otherwise end at that byte. The literal is split after \xFF because the b would be
    // read as another hex digit.
    const Utf8Case cases[] = {
        {"ascii", "Fps", U"Fps", "Fps"},
        {"two bytes", "\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9", "\xC3\xA9t\xC3\xA9"},
        {"three bytes", "\xE5\x89\xB2", U"\u5272", "\xE5\x89\xB2"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600", "\xF0\x9F\x98\x80"},
        {"the last code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"a replacement character of its own", bad, U"\uFFFD", bad},
        {"control characters", std::string("a\0\r\nb", 5), std::u32string(U"a\0\r\nb", 5), std::string("a\0\r\nb", 5)},
        {"never a UTF-8 byte", "a\xFF" "b", U"a\uFFFDb", "a" + bad + "b"},
        {"lone continuation byte", "\x80", U"\uFFFD", bad},
        {"overlong form of U+0000", "\xC0\x80", U"\uFFFD\uFFFD", bad + bad},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD", bad + bad},
        {"overlong three-byte form", "\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD", bad + bad + bad},
        {"surrogate U+D800", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", bad + bad + bad},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", bad + bad + bad + bad},
        {"three-byte form cut after two", "\xE2\x82" "x", U"\uFFFDx", bad + "x"},
        {"four-byte form cut at the end", "\xF0\x9F\x8C", U"\uFFFD", bad},
        {"three-byte form cut at the end", "a\xE5\x89", U"a\uFFFD", "a" + bad},
        {"a cut-off character spares the next", "\xE5\x89\xE5\x89\xB2", U"\uFFFD\u5272", bad + "\xE5\x89\xB2"},
    };
    for (const Utf8Case& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        const bool wellFormed = testCase.bytes == testCase.repaired;
        EXPECT_EQ(Utf8::IsValid(testCase.bytes), wellFormed);
        EXPECT_EQ(Utf8::Decode(testCase.bytes), testCase.decoded);
        // Repair rewrites its argument in place and returns whether it changed anything, so it
        // works on a copy.
        std::string text = testCase.bytes;
        EXPECT_EQ(Utf8::Repair(text), !wellFormed);
        EXPECT_EQ(text, testCase.repaired);
        EXPECT_TRUE(Utf8::IsValid(text));
        EXPECT_EQ(Utf8::Decode(text), testCase.decoded) << "repairing changes nothing a reader sees";
    }
}

}  // namespace
