#pragma once
// Decodes table files: the header, then a fixed sequence of cells per record. Never reads past
// the end of its buffer: a file cut short keeps its complete records and is reported once.
#include <cstdint>
#include <span>
#include <string_view>

#include "config/tables/TableColumnInfo.h"
#include "config/tables/TableFile.h"

class TableReader {
public:
    /// Most columns a header may announce; a header announcing more is refused and the table stays
    /// empty. The widest table has 6 columns, and a row key repeats the key text once for every
    /// marked column, so an unbounded count would let a small file build huge keys.
    static constexpr int32_t MaxColumnCount = 64;
    /// Most rows a header may announce, refused the same way. The level table has a row per level;
    /// a row costs some twenty times its bytes once read, and a repeated key an error line, so
    /// the bytes of a large file alone are no bound worth having. Reading also stops at the first
    /// record that the bytes left in the file cannot hold.
    static constexpr int32_t MaxRowCount = 65536;

    /// Reads `bytes` as the table `tableName`, each record as the cells of `columns` in order
    /// (the header never changes that order). A file that ends early, or a string length prefix
    /// longer than 5 bytes, logs one error naming the table and keeps the records read before it;
    /// text that is not UTF-8 is repaired with one warning. With no columns only the header is read.
    static TableFile Read(std::span<const std::uint8_t> bytes, std::string_view tableName,
                          std::span<const TableColumnInfo> columns);
};
