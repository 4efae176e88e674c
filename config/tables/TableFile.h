#pragma once
// A table file decoded into its header and its records, each record a row of typed cells.
#include <vector>

#include "config/tables/CellType.h"
#include "config/tables/TableHeader.h"

struct TableFile {
    TableHeader header;
    /// Every record read completely, in file order.
    std::vector<std::vector<TableCell>> rows;
    /// False when the file ended before the header or the announced records were complete.
    bool complete = true;
};
