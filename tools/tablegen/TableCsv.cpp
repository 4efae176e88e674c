/*
 * Converts tables between CSV text fields and typed cells. Reading checks the text encoding and
 * row widths first, then the column types, then the columns a known table expects, and only then
 * parses records; each later step relies on the earlier ones. Writing goes the other way and makes
 * up header rows when the file has none. The type names used in both directions come from a single
 * function.
 */
#include "tablegen/TableCsv.h"

#include <charconv>
#include <stdexcept>
#include <type_traits>

#include "config/ConfigConvert.h"
#include "engine/core/Utf8.h"

namespace {

// Names, types and key marks; records start at this index.
constexpr size_t headerRows = 3;

[[noreturn]] void Fail(int line, std::string_view problem) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + std::string(problem));
}

[[noreturn]] void FailCell(const CsvRow& row, const TableColumnInfo& column, std::string_view text,
                           std::string_view expected) {
    Fail(row.line, "column " + column.name + ": \"" + std::string(text) + "\" is not " + std::string(expected));
}

TableCell ParseCell(const CsvRow& row, size_t index, const TableColumnInfo& column) {
    const std::string& text = row.fields[index];
    switch (column.type) {
        case CellType::Int32: {
            int32_t value = 0;
            // A failed conversion ends the import, so the initial 0 never ends up in a table.
            if (!ConfigConvert::TryConvertToInt(text, value)) FailCell(row, column, text, "an int32");
            return value;
        }
        case CellType::Float: {
            float value = 0;
            if (!ConfigConvert::TryConvertToFloat(text, value)) FailCell(row, column, text, "a float");
            return value;
        }
        // Leaves the switch to return the text unchanged, so an empty string cell is valid.
        case CellType::String: break;
    }
    return text;
}

// Numbers in their shortest form that reads back to the same value.
std::string FormatCell(const TableCell& cell) {
    return std::visit(
        [](const auto& value) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                return value;
            } else {
                // 32 characters hold any int32 or shortest-form float. to_chars writes no
                // terminator, so the string is built from the end pointer.
                char buffer[32];
                char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
                return std::string(buffer, end);
            }
        },
        cell);
}

void CheckAgainst(const KnownTable& known, const std::vector<TableColumnInfo>& columns, int line) {
    // Vector equality is positional: the same columns in another order are rejected, as is an
    // extra or absent one.
    if (columns == known.columns) return;
    std::string expected;
    for (const TableColumnInfo& column : known.columns) {
        if (!expected.empty()) expected += ", ";
        expected += column.name + " (" + std::string(TableCsv::TypeName(column.type)) + ")";
    }
    Fail(line, "the table " + std::string(known.tableName) + " reads the columns " + expected);
}

}  // namespace

std::string_view TableCsv::TypeName(CellType type) {
    switch (type) {
        case CellType::Int32: return "int";
        case CellType::Float: return "float";
        case CellType::String: break;
    }
    return "string";
}

std::optional<CellType> TableCsv::ParseTypeName(std::string_view name) {
    // Searches by way of TypeName, so the two functions stay inverses when a spelling changes. A
    // new type must be added to this list as well. Matching is case-sensitive: "Int" yields
    // nothing.
    for (CellType type : {CellType::Int32, CellType::Float, CellType::String}) {
        if (TypeName(type) == name) return type;
    }
    return std::nullopt;
}

TableFile TableCsv::FromCsv(const std::vector<CsvRow>& rows, std::string_view tableName, const KnownTable* known) {
    // Exactly three rows are enough and give a table without records.
    if (rows.size() < headerRows) {
        throw std::runtime_error("a table CSV starts with three rows: column names, column types and key marks");
    }
    // Runs over the header rows too, and before any other check, so later messages quote only
    // valid text.
    for (const CsvRow& row : rows) {
        for (const std::string& field : row.fields) {
            if (!engine::Utf8::IsValid(field)) Fail(row.line, "the text is not valid UTF-8");
        }
    }
    // The names row sets the width. Once every row matches it, the indexing by column below stays
    // in range.
    const size_t width = rows[0].fields.size();
    for (const CsvRow& row : rows) {
        if (row.fields.size() != width) {
            Fail(row.line, "the row has " + std::to_string(row.fields.size()) + " fields but the table has " +
                               std::to_string(width) + " columns");
        }
    }
    TableFile file;
    file.header.title = std::string(tableName);
    file.header.columnNames = rows[0].fields;
    file.header.secondRow = rows[1].fields;
    file.header.keyRow = rows[2].fields;
    std::vector<TableColumnInfo> columns;
    for (size_t column = 0; column < width; ++column) {
        std::optional<CellType> type = ParseTypeName(rows[1].fields[column]);
        if (!type) {
            Fail(rows[1].line, "column " + rows[0].fields[column] + " has the unknown type \"" +
                                   rows[1].fields[column] + "\" (use int, float or string)");
        }
        columns.push_back({rows[0].fields[column], *type});
    }
    // Has to wait until all types are parsed, since it compares names and types together. The
    // error points at the names row.
    if (known) CheckAgainst(*known, columns, rows[0].line);
    for (size_t index = headerRows; index < rows.size(); ++index) {
        std::vector<TableCell> cells;
        for (size_t column = 0; column < width; ++column) {
            cells.push_back(ParseCell(rows[index], column, columns[column]));
        }
        file.rows.push_back(std::move(cells));
    }
    // Counts come from what was actually read: five CSV rows give rowCount 2.
    file.header.rowCount = static_cast<int32_t>(file.rows.size());
    file.header.columnCount = static_cast<int32_t>(width);
    return file;
}

std::vector<TableColumnInfo> TableCsv::ColumnsFromHeader(const TableHeader& header) {
    if (header.columnNames.empty()) {
        throw std::runtime_error("the file has no header rows to take its columns from; name one of the game's tables");
    }
    std::vector<TableColumnInfo> columns;
    for (size_t column = 0; column < header.columnNames.size(); ++column) {
        // Indexes secondRow by the position of the name, so the header must hold at least as many
        // types as names.
        std::optional<CellType> type = ParseTypeName(header.secondRow[column]);
        if (!type) {
            throw std::runtime_error("the header gives column " + header.columnNames[column] + " the unknown type \"" +
                                     header.secondRow[column] + "\"");
        }
        columns.push_back({header.columnNames[column], *type});
    }
    return columns;
}

std::vector<std::vector<std::string>> TableCsv::ToCsv(const TableFile& file, std::span<const TableColumnInfo> columns) {
    std::vector<std::vector<std::string>> lines;
    // The header's own column count decides: with a header its rows are copied as they are and
    // `columns` is not used; without one, `columns` supplies names and types.
    if (file.header.columnCount > 0) {
        lines.push_back(file.header.columnNames);
        lines.push_back(file.header.secondRow);
        lines.push_back(file.header.keyRow);
    } else {
        std::vector<std::string> names, types;
        for (const TableColumnInfo& column : columns) {
            names.push_back(column.name);
            types.emplace_back(TypeName(column.type));
        }
        lines.push_back(std::move(names));
        lines.push_back(std::move(types));
        // Adds a vector of that many empty strings: for three columns, a row of three empty key
        // marks, as wide as the two rows above it.
        lines.emplace_back(columns.size());
    }
    for (const std::vector<TableCell>& row : file.rows) {
        std::vector<std::string> fields;
        // Cells are formatted by the type they hold, not by `columns`.
        for (const TableCell& cell : row) fields.push_back(FormatCell(cell));
        lines.push_back(std::move(fields));
    }
    return lines;
}
