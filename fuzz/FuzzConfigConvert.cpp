// Feeds arbitrary text to every cell converter and checks how their results relate: arrays split
// the same pieces, bracket rows agree between the text and number forms, and a parsed number
// prints back to itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/ConfigConvert.h"

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto pieces = ConfigConvert::ConvertToStringArray(text);
    Require(!pieces.empty());
    const size_t numbers = text.empty() ? 0 : pieces.size();
    Require(ConfigConvert::ConvertToIntArray(text).size() == numbers);
    Require(ConfigConvert::ConvertToFloatArray(text).size() == numbers);
    ConfigConvert::ConvertToVector3(text);

    const auto rows = ConfigConvert::ConvertToMultiDimensionalArray(text);
    const auto intRows = ConfigConvert::ConvertToMultiDimensionalIntArray(text);
    Require(rows.size() == intRows.size());
    for (size_t row = 0; row < rows.size(); ++row) {
        const bool emptyRow = rows[row].size() == 1 && rows[row][0].empty();
        Require(intRows[row].size() == (emptyRow ? 0 : rows[row].size()));
    }

    int32_t number = 0;
    if (ConfigConvert::TryConvertToInt(text, number)) {
        Require(ConfigConvert::ConvertToInt(text) == number);
        Require(ConfigConvert::ConvertToInt(std::to_string(number)) == number);
    } else {
        Require(ConfigConvert::ConvertToInt(text) == 0);
    }
    float value = 0;
    if (!ConfigConvert::TryConvertToFloat(text, value)) Require(ConfigConvert::ConvertToFloat(text) == 0);
    return 0;
}
