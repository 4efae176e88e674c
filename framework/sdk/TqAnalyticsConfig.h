#pragma once
// One strategy's goal of the conversion trigger: a number of ad shows, or seconds of play.
#include <optional>
#include <string_view>

namespace rkFW {

class TqAnalyticsConfig {
public:
    /// The goal in the JSON text of one "config" element: "strategy" and "aims", each an integer
    /// or integer text (0 when absent). Nullopt when the text is not an object or either value is
    /// present but not an integer.
    static std::optional<TqAnalyticsConfig> Parse(std::string_view data);

    /// Progress has reached the goal.
    bool IsPass() const { return Current >= Value; }

    int Strategy = 0;
    int Value = 0;
    /// Progress in this run; never stored.
    int Current = 0;
};

}  // namespace rkFW
