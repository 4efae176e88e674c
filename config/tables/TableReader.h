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
    /// Reads `bytes` as the table `tableName`, each record as the cells of `columns` in order
    /// (the header never changes that order). A file that ends early, or a string length prefix
    /// longer than 5 bytes, logs one error naming the table and keeps the records read before it;
    /// text that is not UTF-8 is repaired with one warning. With no columns only the header is read.
    static TableFile Read(std::span<const std::uint8_t> bytes, std::string_view tableName,
                          std::span<const TableColumnInfo> columns);
};
