// The cell converters: what every edge of their text forms turns into.
#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "config/ConfigConvert.h"

namespace {

// Checks the cell converters by turning each result back into text and comparing it with an
// expected string. Run takes a converter as a template argument and hands its result to the Format
// overload for that type. The constants each bind Run to one converter, which lets a single table
// of cases cover numbers, lists, vectors and nested rows. A separate test covers the forms that
// report a failed parse instead of giving zero.
std::string Format(int32_t value) { return std::to_string(value); }

// Without a precision, to_chars writes the fewest digits that read back as the same float,
// whatever the locale, so 0.01 stays 0.01 and 5.0 becomes 5. It adds no terminating zero, so the
// returned end pointer bounds the string.
std::string Format(float value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The quotes keep a list with one empty string, [""], apart from an empty list, [].
std::string Format(const std::string& value) { return "\"" + value + "\""; }

std::string Format(const engine::Vector3& value) {
    return "(" + Format(value.x) + ", " + Format(value.y) + ", " + Format(value.z) + ")";
}

// The separator goes ahead of each element but the first. For nested rows the inner call comes
// back to this template with the inner list.
template <class Value>
std::string Format(const std::vector<Value>& values) {
    std::string text = "[";
    for (size_t index = 0; index < values.size(); ++index) text += (index ? ", " : "") + Format(values[index]);
    return text + "]";
}

// With the converter fixed at compile time, each instance is a plain function from text to text,
// which fits the run field of a case.
template <auto Converter>
std::string Run(std::string_view input) {
    return Format(Converter(input));
}

// The converter name only labels a failure; run decides what is called, so the two must be kept in
// step.
struct ConvertCase {
    const char* converter;
    std::function<std::string(std::string_view)> run;
    std::string input;
    std::string expected;
};

constexpr auto Int = Run<&ConfigConvert::ConvertToInt>;
constexpr auto Float = Run<&ConfigConvert::ConvertToFloat>;
constexpr auto Strings = Run<&ConfigConvert::ConvertToStringArray>;
constexpr auto Ints = Run<&ConfigConvert::ConvertToIntArray>;
constexpr auto Floats = Run<&ConfigConvert::ConvertToFloatArray>;
constexpr auto Vector = Run<&ConfigConvert::ConvertToVector3>;
constexpr auto StringRows = Run<&ConfigConvert::ConvertToMultiDimensionalArray>;
constexpr auto IntRows = Run<&ConfigConvert::ConvertToMultiDimensionalIntArray>;

}  // namespace

TEST(ConfigConvert, EveryConverterHandlesItsEdgeCases) {
    // Space around a number is dropped; text that is not wholly a number, or is out of range,
    // gives 0, so 2147483648 is not clamped. Both | and ; split a list and empty parts count, so
    // 1||2 gives 1, 0, 2. Empty text gives no numbers but one empty string. A vector fills missing
    // parts with 0 and drops extra ones. In the row forms only bracketed text counts, a row ends
    // at the first closing bracket and cannot span a line break.
    const std::vector<ConvertCase> cases = {
        {"Int", Int, "", "0"},
        {"Int", Int, "abc", "0"},
        {"Int", Int, "3.5", "0"},
        {"Int", Int, " 12 ", "12"},
        {"Int", Int, "\t12\r\n", "12"},
        {"Int", Int, "-7", "-7"},
        {"Int", Int, "+7", "7"},
        {"Int", Int, "007", "7"},
        {"Int", Int, "- 7", "0"},
        {"Int", Int, "+-7", "0"},
        {"Int", Int, "1 2", "0"},
        {"Int", Int, "0x10", "0"},
        {"Int", Int, "2147483647", "2147483647"},
        {"Int", Int, "-2147483648", "-2147483648"},
        {"Int", Int, "2147483648", "0"},
        {"Int", Int, "-2147483649", "0"},
        {"Float", Float, "", "0"},
        {"Float", Float, " 1.5 ", "1.5"},
        {"Float", Float, "-2.25", "-2.25"},
        {"Float", Float, "+.5", "0.5"},
        {"Float", Float, "5.", "5"},
        {"Float", Float, "1.5e3", "1500"},
        {"Float", Float, "1E-2", "0.01"},
        {"Float", Float, ".", "0"},
        {"Float", Float, "1e", "0"},
        {"Float", Float, "1,5", "0"},
        {"Float", Float, "inf", "0"},
        {"Float", Float, "nan", "0"},
        {"Float", Float, "0x1p3", "0"},
        {"Float", Float, "1e50", "0"},
        {"Strings", Strings, "", "[\"\"]"},
        {"Strings", Strings, "a||b", "[\"a\", \"\", \"b\"]"},
        {"Strings", Strings, "a;b|c", "[\"a\", \"b\", \"c\"]"},
        {"Strings", Strings, " a |", "[\" a \", \"\"]"},
        {"Ints", Ints, "1|2;3", "[1, 2, 3]"},
        {"Ints", Ints, "1||2", "[1, 0, 2]"},
        {"Ints", Ints, "1|", "[1, 0]"},
        {"Ints", Ints, "", "[]"},
        {"Ints", Ints, "x|4", "[0, 4]"},
        {"Floats", Floats, "1.5|;2", "[1.5, 0, 2]"},
        {"Floats", Floats, "", "[]"},
        {"Vector", Vector, "1|2", "(1, 2, 0)"},
        {"Vector", Vector, "", "(0, 0, 0)"},
        {"Vector", Vector, "1|2|3|4", "(1, 2, 3)"},
        {"Vector", Vector, "0.5;-1;x", "(0.5, -1, 0)"},
        {"IntRows", IntRows, "[1|2][3]", "[[1, 2], [3]]"},
        {"IntRows", IntRows, "1|2", "[]"},
        {"IntRows", IntRows, "[5]x[6", "[[5]]"},
        {"IntRows", IntRows, "[]", "[[]]"},
        {"IntRows", IntRows, "[[1]]", "[[0]]"},
        {"IntRows", IntRows, "a[1]b[2;3]c", "[[1], [2, 3]]"},
        {"IntRows", IntRows, "[1|]", "[[1, 0]]"},
        {"IntRows", IntRows, "", "[]"},
        {"IntRows", IntRows, "[1\n2][3]", "[[3]]"},
        {"IntRows", IntRows, "[[1\n[2]", "[[2]]"},
        {"StringRows", StringRows, "[a|b][]", "[[\"a\", \"b\"], [\"\"]]"},
        {"StringRows", StringRows, "[a[b]]", "[[\"a[b\"]]"},
        {"StringRows", StringRows, "no brackets", "[]"},
    };
    for (const ConvertCase& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.converter) + " of \"" + testCase.input + "\"");
        EXPECT_EQ(testCase.run(testCase.input), testCase.expected);
    }
}

TEST(ConfigConvert, TryConvertTellsAFailedParseFromAZero) {
    int32_t number = 42;
    EXPECT_TRUE(ConfigConvert::TryConvertToInt(" 0 ", number));
    EXPECT_EQ(number, 0);
    number = 42;
    EXPECT_FALSE(ConfigConvert::TryConvertToInt("zero", number));
    // A failed parse leaves the output as it was, so a caller can set a default beforehand.
    EXPECT_EQ(number, 42);
    float value = 4.5f;
    // 1e50 is beyond the largest float, about 3.4e38, and that counts as a failure, not as
    // infinity.
    EXPECT_FALSE(ConfigConvert::TryConvertToFloat("1e50", value));
    EXPECT_EQ(value, 4.5f);
    EXPECT_TRUE(ConfigConvert::TryConvertToFloat("-0.0", value));
    // Negative zero compares equal to 0.0f, so this does not pin the sign.
    EXPECT_EQ(value, 0.0f);
}
