// UTF-8 checking and repair of table text: well-formed text passes, each maximal ill-formed
// subsequence becomes one U+FFFD.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/tables/Utf8Text.h"

TEST(Utf8Text, RepairsEachIllFormedSubsequenceOnce) {
    const std::string bad = "\xEF\xBF\xBD";
    struct TextCase {
        std::string text;
        std::string repaired;
    };
    const std::vector<TextCase> cases = {
        {"plain", "plain"},
        {"é草🌱", "é草🌱"},
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},          // U+10FFFF, the last code point
        {"a\xFF" "b", "a" + bad + "b"},                     // never a UTF-8 byte
        {"\x80", bad},                                      // lone continuation byte
        {"\xC0\x80", bad + bad},                            // overlong form of U+0000
        {"\xE0\x80\x80", bad + bad + bad},                  // overlong three-byte form
        {"\xED\xA0\x80", bad + bad + bad},                  // surrogate U+D800
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},        // past U+10FFFF
        {"\xE2\x82" "x", bad + "x"},                        // three-byte form cut after two
        {"\xF0\x9F\x8C", bad},                              // four-byte form cut at the end
    };
    for (const TextCase& testCase : cases) {
        SCOPED_TRACE(testing::PrintToString(testCase.text));
        std::string text = testCase.text;
        const bool valid = testCase.text == testCase.repaired;
        EXPECT_EQ(Utf8Text::IsValid(text), valid);
        EXPECT_EQ(Utf8Text::Repair(text), !valid);
        EXPECT_EQ(text, testCase.repaired);
        EXPECT_TRUE(Utf8Text::IsValid(text));
    }
}
