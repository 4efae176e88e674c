#include "framework/sdk/JsonText.h"

#include <charconv>

namespace rkFW::SDK {
namespace {

/// Whether arrays and objects in `text` nest deeper than the limit. Brackets inside strings do not
/// count; for valid JSON the count is its nesting, and for any other text the parse fails anyway.
bool NestingExceedsLimit(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonText::maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::string JsonText::Of(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::optional<nlohmann::json> JsonText::Parse(std::string_view text) {
    // Measured on the text before parsing: the library's per-event parse callback, the other way to
    // stop deep nesting, walks a container's members again at the end of each nested one, which
    // makes a list of many objects quadratic.
    if (NestingExceedsLimit(text)) return std::nullopt;
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    return document;
}

std::optional<int32_t> JsonText::ParseInt(const nlohmann::json& value) {
    const std::string text = Of(value);
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    int32_t number = 0;
    const auto [stop, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || stop != end || begin == end) return std::nullopt;
    return number;
}

}  // namespace rkFW::SDK
