/*
 * Counts the matching header columns once, then repeats the key text that many times per row.
 */
#include "config/tables/TableKey.h"

#include <algorithm>

TableKey::TableKey(const TableHeader& header, std::string_view keyColumnName) {
    size_t columns = std::min(header.columnNames.size(), header.keyRow.size());
    for (size_t column = 0; column < columns; ++column) {
        if (header.keyRow[column] == "key" && header.columnNames[column] == keyColumnName) ++markedColumns_;
    }
}

std::string TableKey::Make(std::string_view keyText) const {
    std::string key;
    // With two marked columns, "7" becomes "7+7"; with one it stays "7".
    for (int piece = 0; piece < markedColumns_; ++piece) {
        if (piece > 0) key += '+';
        key += keyText;
    }
    return key;
}
