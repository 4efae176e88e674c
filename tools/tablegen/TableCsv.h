#pragma once
// Converts between CSV rows and decoded table files. A table's CSV holds the column names, the
// column types ("int", "float" or "string", which also become the file's second header row), the
// key marks ("key" or empty), and then one row per record.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/TableColumnInfo.h"
#include "config/tables/TableFile.h"
#include "tablegen/Csv.h"
#include "tablegen/KnownTables.h"

class TableCsv {
public:
    /// "int", "float" or "string".
    static std::string_view TypeName(CellType type);
    /// The type a second-header-row entry names, if any.
    static std::optional<CellType> ParseTypeName(std::string_view name);

    /// The table `tableName` (also its title) from CSV rows; when `known` is given, the columns
    /// must be exactly the ones its reader takes. Throws std::runtime_error naming the line and
    /// column of the first problem.
    static TableFile FromCsv(const std::vector<CsvRow>& rows, std::string_view tableName, const KnownTable* known);

    /// The columns a file's own header announces, typed by its second header row. Throws
    /// std::runtime_error when the header has no columns or names an unknown type.
    static std::vector<TableColumnInfo> ColumnsFromHeader(const TableHeader& header);

    /// CSV rows of `file`: its three header rows (or, when the file has none, the column names,
    /// their types and an empty key row, which reads back with the same row keys), then every row.
    static std::vector<std::vector<std::string>> ToCsv(const TableFile& file, std::span<const TableColumnInfo> columns);
};
