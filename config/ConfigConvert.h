#pragma once
// Turns the text cells of configuration tables into numbers, arrays and vectors. Never fails:
// text that does not parse becomes 0, and text outside brackets is ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"

class ConfigConvert {
public:
    /// The characters that separate the pieces of an array cell.
    static constexpr std::string_view splitChars = "|;";

    /// A decimal int32 with optional surrounding white space and sign; 0 when empty, malformed or
    /// out of range.
    static int32_t ConvertToInt(std::string_view value);
    /// A decimal float (sign, decimal point and exponent allowed, '.' in every locale, surrounding
    /// white space allowed); 0 when empty, malformed or out of the float range.
    static float ConvertToFloat(std::string_view value);
    /// ConvertToInt that tells whether the text parsed; `result` is untouched when it did not.
    static bool TryConvertToInt(std::string_view value, int32_t& result);
    /// ConvertToFloat that tells whether the text parsed; `result` is untouched when it did not.
    static bool TryConvertToFloat(std::string_view value, float& result);

    /// The pieces between separators, empty pieces kept: "" gives one empty string, "a||b" three.
    static std::vector<std::string> ConvertToStringArray(std::string_view value);
    /// Every piece through ConvertToInt (an empty piece gives 0); "" gives an empty array.
    static std::vector<int32_t> ConvertToIntArray(std::string_view value);
    /// Every piece through ConvertToFloat (an empty piece gives 0); "" gives an empty array.
    static std::vector<float> ConvertToFloatArray(std::string_view value);
    /// The first three values of ConvertToFloatArray as x, y, z; missing values are 0.
    static engine::Vector3 ConvertToVector3(std::string_view value);

    /// One row per bracket pair "[...]", left to right, each split like ConvertToStringArray.
    static std::vector<std::vector<std::string>> ConvertToMultiDimensionalArray(std::string_view value);
    /// One row per bracket pair "[...]", left to right, each converted like ConvertToIntArray;
    /// "[]" gives one empty row.
    static std::vector<std::vector<int32_t>> ConvertToMultiDimensionalIntArray(std::string_view value);
};
