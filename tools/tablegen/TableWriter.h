#pragma once
// Encodes a table in the table file format the game reads: the title, the row and column counts,
// the three header rows, then every record's cells in their own encodings.
#include <cstdint>
#include <vector>

#include "config/tables/TableFile.h"

class TableWriter {
public:
    /// The bytes of `table`. The row count written is the number of rows; the column count is the
    /// number of column names (0 writes no header rows). Throws std::invalid_argument when the
    /// three header rows differ in length.
    static std::vector<std::uint8_t> Write(const TableFile& table);
};
