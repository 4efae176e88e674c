/*
 * Turns one rule element into a goal, starting from zeroes and overwriting the fields whose
 * members are present.
 */
#include "framework/sdk/TqAnalyticsConfig.h"

#include "framework/sdk/JsonText.h"

namespace rkFW {

std::optional<TqAnalyticsConfig> TqAnalyticsConfig::Parse(std::string_view data) {
    const std::optional<nlohmann::json> element = SDK::JsonText::Parse(data);
    if (!element || !element->is_object()) return std::nullopt;
    TqAnalyticsConfig config;
    // Both members follow the same rules: strategy "3" and aims 5 give Strategy 3 and Value 5.
    for (auto [member, field] : {std::pair{"strategy", &config.Strategy}, std::pair{"aims", &config.Value}}) {
        const auto found = element->find(member);
        if (found == element->end()) continue;
        const std::optional<int32_t> number = SDK::JsonText::ParseInt(*found);
        if (!number) return std::nullopt;
        *field = *number;
    }
    return config;
}

}  // namespace rkFW
