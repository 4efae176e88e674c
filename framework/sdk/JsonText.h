#pragma once
// The config service's documents hold values that may be nested JSON or JSON written as text;
// they are always read through their text form and parsed again from it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rkFW::SDK {

class JsonText {
public:
    /// A text value as it stands; any other value as compact JSON.
    static std::string Of(const nlohmann::json& value);
    /// `text` parsed as JSON, or nullopt when it is not JSON. Nesting is limited, so a hostile
    /// document cannot exhaust the stack.
    static std::optional<nlohmann::json> Parse(std::string_view text);
    /// The text form of `value` as a decimal 32-bit integer (sign allowed, nothing else), or nullopt.
    static std::optional<int32_t> ParseInt(const nlohmann::json& value);

    /// Deepest nesting of arrays and objects a document may have.
    static constexpr int maxDepth = 64;
};

}  // namespace rkFW::SDK
