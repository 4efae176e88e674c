#pragma once
// Builds row keys the way a table file's header asks: one copy of the key field's text for every
// header column that is marked "key" and named after the table's key column, joined with "+".
#include <string>
#include <string_view>

#include "config/tables/TableHeader.h"

class TableKey {
public:
    /// Counts the marked key columns of `header`; a header without one gives every row the empty key.
    TableKey(const TableHeader& header, std::string_view keyColumnName);

    /// The row key of a row whose key field reads `keyText`.
    std::string Make(std::string_view keyText) const;

private:
    int markedColumns_ = 0;
};
