#pragma once
// Name and encoding of one column of a table file, in the order the records store the cells.
#include <string>

#include "config/tables/CellType.h"

struct TableColumnInfo {
    std::string name;
    CellType type = CellType::String;

    bool operator==(const TableColumnInfo&) const = default;
};
