/*
 * Parses numbers strictly and arrays leniently. The Try functions trim the text, drop a plus sign
 * and accept a number only if it uses up the whole rest; the Convert functions turn a refusal into
 * 0. Array conversions cut the cell with Split and pass each piece through those functions, and
 * the multi-dimensional ones first pick out the bracketed groups. The helpers pass string_views
 * into the caller's text, so that text must outlive them.
 */
#include "config/ConfigConvert.h"

#include <charconv>
#include <system_error>

#include "config/TextTrim.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Removes a leading '+', which std::from_chars does not accept; a '-' stays for it to read.
// False when the sign is not followed by the number itself.
bool StripPlus(std::string_view& text) {
    // "+5" becomes "5", while "+" and "+-5" are refused here. "++5" passes as "+5" and is then
    // refused by the parser.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        return !text.empty() && text.front() != '-';
    }
    return true;
}

size_t SkipDigits(std::string_view text, size_t position) {
    while (position < text.size() && IsDigit(text[position])) ++position;
    return position;
}

// digits [. digits] or . digits, then an optional exponent; no infinity, NaN or hexadecimal forms.
bool IsDecimalFloat(std::string_view text) {
    // Example: "-.5e+3" has no integer digits, one fraction digit and one exponent digit, and ends
    // exactly at the end of the text, so it is accepted. "1." is accepted too; "." and "1e" are
    // not.
    size_t position = text.starts_with('-') ? 1 : 0;
    size_t integerEnd = SkipDigits(text, position);
    bool hasDigits = integerEnd > position;
    position = integerEnd;
    if (position < text.size() && text[position] == '.') {
        size_t fractionEnd = SkipDigits(text, position + 1);
        hasDigits = hasDigits || fractionEnd > position + 1;
        position = fractionEnd;
    }
    if (!hasDigits) return false;
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-')) ++position;
        size_t exponentEnd = SkipDigits(text, position);
        if (exponentEnd == position) return false;
        position = exponentEnd;
    }
    return position == text.size();
}

template <class Number>
bool ParseWhole(std::string_view text, Number& result) {
    Number parsed{};
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 with `end`
    // before the x. Comparing `end` with the end of the text refuses such input; empty and
    // out-of-range text comes back as an error.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    result = parsed;
    return true;
}

std::vector<std::string_view> Split(std::string_view value) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t separator = value.find_first_of(ConfigConvert::splitChars); separator != std::string_view::npos;
         separator = value.find_first_of(ConfigConvert::splitChars, start)) {
        pieces.push_back(value.substr(start, separator - start));
        start = separator + 1;
    }
    // The rest after the last separator is a piece even when empty: "1|" gives "1" and "".
    pieces.push_back(value.substr(start));
    return pieces;
}

// The captured texts of every non-overlapping match of the pattern \[(.*?)\] from left to right:
// a '[' up to the next ']'. As in that pattern, '.' does not match a line feed, so a '[' whose
// next ']' lies beyond a line feed does not match; neither does any '[' before that line feed.
std::vector<std::string_view> BracketContents(std::string_view value) {
    std::vector<std::string_view> contents;
    size_t position = 0;
    while ((position = value.find('[', position)) != std::string_view::npos) {
        size_t end = value.find_first_of("]\n", position + 1);
        // No ']' or line feed follows, so no later '[' can match either.
        if (end == std::string_view::npos) break;
        if (value[end] == ']') contents.push_back(value.substr(position + 1, end - position - 1));
        // Continues behind the ']' or line feed just found. In "[1|2][3]" the first match ends at
        // 4, the search resumes at 5 and the contents are "1|2" and "3". A '[' inside a group is
        // plain content: "[a[b]" gives "a[b".
        position = end + 1;
    }
    return contents;
}

template <class Number, class Convert>
std::vector<Number> ConvertPieces(std::string_view value, Convert convert) {
    std::vector<Number> numbers;
    // Split turns "" into one empty piece, which would become a single 0 instead of no numbers.
    if (value.empty()) return numbers;
    for (std::string_view piece : Split(value)) numbers.push_back(convert(piece));
    return numbers;
}

}  // namespace

bool ConfigConvert::TryConvertToInt(std::string_view value, int32_t& result) {
    std::string_view text = TextTrim::Trim(value);
    return StripPlus(text) && ParseWhole(text, result);
}

bool ConfigConvert::TryConvertToFloat(std::string_view value, float& result) {
    std::string_view text = TextTrim::Trim(value);
    // The shape check comes first because from_chars would also accept "inf" and "nan".
    return StripPlus(text) && IsDecimalFloat(text) && ParseWhole(text, result);
}

int32_t ConfigConvert::ConvertToInt(std::string_view value) {
    int32_t result = 0;
    // The returned flag can be dropped, since a failed parse leaves `result` at 0.
    TryConvertToInt(value, result);
    return result;
}

float ConfigConvert::ConvertToFloat(std::string_view value) {
    float result = 0;
    TryConvertToFloat(value, result);
    return result;
}

std::vector<std::string> ConfigConvert::ConvertToStringArray(std::string_view value) {
    std::vector<std::string> pieces;
    for (std::string_view piece : Split(value)) pieces.emplace_back(piece);
    return pieces;
}

std::vector<int32_t> ConfigConvert::ConvertToIntArray(std::string_view value) {
    return ConvertPieces<int32_t>(value, ConvertToInt);
}

std::vector<float> ConfigConvert::ConvertToFloatArray(std::string_view value) {
    return ConvertPieces<float>(value, ConvertToFloat);
}

engine::Vector3 ConfigConvert::ConvertToVector3(std::string_view value) {
    std::vector<float> values = ConvertToFloatArray(value);
    // Both pads and cuts: "1|2" gives (1, 2, 0), and a fourth value is dropped.
    values.resize(3, 0.0f);
    return {values[0], values[1], values[2]};
}

std::vector<std::vector<std::string>> ConfigConvert::ConvertToMultiDimensionalArray(std::string_view value) {
    std::vector<std::vector<std::string>> rows;
    for (std::string_view content : BracketContents(value)) rows.push_back(ConvertToStringArray(content));
    return rows;
}

std::vector<std::vector<int32_t>> ConfigConvert::ConvertToMultiDimensionalIntArray(std::string_view value) {
    std::vector<std::vector<int32_t>> rows;
    for (std::string_view content : BracketContents(value)) rows.push_back(ConvertToIntArray(content));
    return rows;
}
