#pragma once
// The three encodings a table file stores a cell in, and a cell value of any of them.
#include <cstdint>
#include <string>
#include <variant>

enum class CellType { Int32, Float, String };

/// One cell of a table row; the alternative's index matches its CellType.
using TableCell = std::variant<int32_t, float, std::string>;
