#pragma once
// Reads and writes comma-separated text: fields in double quotes may hold commas, quotes ("")
// and line breaks; lines end with LF or CRLF; a leading UTF-8 byte order mark is skipped.
#include <string>
#include <string_view>
#include <vector>

struct CsvRow {
    /// Line of the file on which the row starts, from 1.
    int line = 0;
    std::vector<std::string> fields;
};

class Csv {
public:
    /// Every non-empty line of `text` as a row. Throws std::runtime_error naming the line for a
    /// quoted field that is not closed or that is followed by more text.
    static std::vector<CsvRow> Parse(std::string_view text);
    /// One line (ending with LF) holding `fields`, quoted where needed so Parse reads them back.
    static std::string FormatRow(const std::vector<std::string>& fields);
};
