/*
 * Runs the tool's two directions from file to file: CSV is parsed, converted, encoded and written,
 * or a table file is decoded and printed as CSV. A table the game knows supplies its own columns;
 * for other names they come from the CSV or the file's header. Both commands catch exceptions at
 * the top and turn them into one message with the input path and a status of 1, so the helpers
 * simply throw.
 */
#include "tablegen/TableGen.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include "config/tables/TableReader.h"
#include "tablegen/Csv.h"
#include "tablegen/KnownTables.h"
#include "tablegen/TableCsv.h"
#include "tablegen/TableWriter.h"

namespace {

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes exact, which table files need and which leaves line ends to the
    // CSV parser.
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Written beside the target and renamed over it, so a build running at the same time never
// reads a half-written table.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path target(path);
    // A bare file name has no parent, and there is then no folder to create.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    std::filesystem::path partial = target;
    // The process id keeps parallel runs from sharing a partial file: process 123 writes "a.bin"
    // by way of "a.bin.partial-123".
    partial += ".partial-" + std::to_string(getpid());
    {
        std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!stream) {
            stream.close();
            std::filesystem::remove(partial);
            throw std::runtime_error("cannot write " + path);
        }
    }
    std::filesystem::rename(partial, target);
}

// Needs the mark to be exactly "key" and keyRow to be as long as columnNames, which FromCsv
// ensures.
bool MarksKeyColumn(const TableHeader& header, std::string_view keyColumnName) {
    for (size_t column = 0; column < header.columnNames.size(); ++column) {
        if (header.columnNames[column] == keyColumnName && header.keyRow[column] == "key") return true;
    }
    return false;
}

}  // namespace

int TableGen::Generate(const std::string& csvPath, const std::string& outputPath, const std::string& tableName,
                       std::ostream& errors) {
    try {
        const KnownTable* known = KnownTables::Find(tableName);
        TableFile table = TableCsv::FromCsv(Csv::Parse(ReadFile(csvPath)), tableName, known);
        // Only a warning: the table is still written and the status is 0. Names the game does not
        // know skip this test.
        if (known && !MarksKeyColumn(table.header, known->keyColumnName)) {
            errors << "tablegen: warning: " << csvPath << " does not mark the column " << known->keyColumnName
                   << " as key, so every row gets the same key and only the first is kept\n";
        }
        // Encoding finishes before the output is touched, so a CSV that fails to convert leaves an
        // existing table as it was.
        WriteFile(outputPath, TableWriter::Write(table));
        return 0;
    } catch (const std::exception& error) {
        errors << "tablegen: " << csvPath << ": " << error.what() << '\n';
        return 1;
    }
}

int TableGen::Dump(const std::string& filePath, const std::string& tableName, std::ostream& out,
                   std::ostream& errors) {
    try {
        std::string text = ReadFile(filePath);
        // The span points into `text`, which must stay alive and unchanged through both reads
        // below.
        std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        std::vector<TableColumnInfo> columns;
        if (const KnownTable* known = KnownTables::Find(tableName)) {
            columns = known->columns;
        } else {
            // Two passes are needed here: the first, given no columns, is used for its header
            // alone, and the types found there let the second decode the records.
            columns = TableCsv::ColumnsFromHeader(TableReader::Read(bytes, tableName, {}).header);
        }
        TableFile file = TableReader::Read(bytes, tableName, columns);
        // A count of 0 means no header, so there is nothing to compare. A mismatch is reported,
        // but the rows are printed all the same.
        if (file.header.columnCount > 0 && static_cast<size_t>(file.header.columnCount) != columns.size()) {
            errors << "tablegen: warning: the header announces " << file.header.columnCount << " columns but "
                   << tableName << " reads " << columns.size() << " from each record\n";
        }
        for (const std::vector<std::string>& fields : TableCsv::ToCsv(file, columns)) out << Csv::FormatRow(fields);
        // Checked after printing, so the rows decoded from a cut-off file are still output.
        return file.complete ? 0 : 1;
    } catch (const std::exception& error) {
        errors << "tablegen: " << filePath << ": " << error.what() << '\n';
        return 1;
    }
}
