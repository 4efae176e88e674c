#pragma once
// The header of a table file as the file announces it; readers take only the row count and the
// column names and key marks from it, never the layout of the records.
#include <cstdint>
#include <string>
#include <vector>

struct TableHeader {
    /// Free text; nothing reads it.
    std::string title;
    /// Announced number of records; 0 or less means none.
    int32_t rowCount = 0;
    /// Announced number of entries per header row; 0 or less means the rows are absent.
    int32_t columnCount = 0;
    std::vector<std::string> columnNames;
    /// Free text per column; tablegen stores the column types here.
    std::vector<std::string> secondRow;
    /// "key" marks a column that is part of the row key.
    std::vector<std::string> keyRow;
};
