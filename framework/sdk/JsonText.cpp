#include "framework/sdk/JsonText.h"

#include <charconv>

namespace rkFW::SDK {

std::string JsonText::Of(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::optional<nlohmann::json> JsonText::Parse(std::string_view text) {
    int depth = 0;
    bool tooDeep = false;
    // The callback sees every nesting step before the parser recurses into it.
    const nlohmann::json::parser_callback_t limitDepth = [&](int, nlohmann::json::parse_event_t event,
                                                             nlohmann::json&) {
        if (event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) {
            if (++depth > maxDepth) tooDeep = true;
        } else if (event == nlohmann::json::parse_event_t::object_end ||
                   event == nlohmann::json::parse_event_t::array_end) {
            --depth;
        }
        return !tooDeep;
    };
    nlohmann::json document = nlohmann::json::parse(text, limitDepth, false);
    if (tooDeep || document.is_discarded()) return std::nullopt;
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
