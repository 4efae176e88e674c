/*
 * Decodes a table file in one forward pass: the header first, then one record per announced row.
 * The caller's columns, not the header, decide how many cells a record has and how each is
 * decoded. Every read goes through ByteCursor, which hands back an empty optional and notes a
 * reason when it cannot continue. That result passes up through the helpers to Read, which logs
 * the reason, marks the file incomplete and keeps the rows finished so far.
 */
#include "config/tables/TableReader.h"

#include <bit>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace {

// A position in the file's bytes that refuses to move past the end; the first refusal is kept
// as the reason the file could not be read further.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::optional<int32_t> ReadInt32() {
        std::optional<uint32_t> bits = ReadLittleEndian32();
        if (!bits) return std::nullopt;
        return std::bit_cast<int32_t>(*bits);
    }

    std::optional<float> ReadFloat() {
        std::optional<uint32_t> bits = ReadLittleEndian32();
        if (!bits) return std::nullopt;
        return std::bit_cast<float>(*bits);
    }

    // A byte count in 7-bit groups, least significant first, then that many bytes of text.
    std::optional<std::string> ReadString() {
        // Kept so that a failure names the byte where the string's prefix begins, not where
        // reading stopped.
        size_t start = position_;
        uint64_t length = 0;
        for (int group = 0;; ++group) {
            if (group == 5) return Fail("a string length prefix runs over 5 bytes", start);
            if (position_ == bytes_.size()) return Fail("the file ends inside a string length", start);
            uint8_t byte = bytes_[position_++];
            // The low seven bits carry data and the high bit announces another byte: AC 02 gives
            // 0x2C + (2 << 7) = 300.
            length |= static_cast<uint64_t>(byte & 0x7F) << (7 * group);
            if ((byte & 0x80) == 0) break;
        }
        // Checked before the text is built, so an oversized prefix causes no allocation. Comparing
        // with the bytes left also avoids adding an untested length to the position.
        if (length > bytes_.size() - position_) return Fail("the file ends inside a string", start);
        std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        // Repair works on the copy after the position has advanced by the stored length, so a
        // change in the text's size cannot shift later reads. The flag stays set for the rest of
        // the file.
        if (engine::Utf8::Repair(text)) invalidText_ = true;
        return text;
    }

    std::optional<TableCell> ReadCell(CellType type) {
        switch (type) {
            case CellType::Int32: return Wrap(ReadInt32());
            case CellType::Float: return Wrap(ReadFloat());
            case CellType::String: return Wrap(ReadString());
        }
        return std::nullopt;
    }

    // Returns the empty optional itself, so readers of any value type can record a reason and
    // leave in one statement.
    std::nullopt_t Fail(std::string_view reason, size_t offset) {
        failure_ = std::string(reason) + " at byte " + std::to_string(offset);
        return std::nullopt;
    }

    size_t position() const { return position_; }
    const std::string& failure() const { return failure_; }
    bool invalidText() const { return invalidText_; }

private:
    // Turns a typed result into a cell, passing an empty one through; the value's type selects the
    // variant's alternative.
    template <class Value>
    static std::optional<TableCell> Wrap(std::optional<Value> value) {
        if (!value) return std::nullopt;
        return TableCell(std::move(*value));
    }

    std::optional<uint32_t> ReadLittleEndian32() {
        // The position never passes the end, so this subtraction cannot wrap around.
        if (bytes_.size() - position_ < 4) return Fail("the file ends inside a number", position_);
        uint32_t bits = 0;
        // Assembled by value, so the host's byte order does not matter: 2C 01 00 00 gives 0x2C +
        // (1 << 8) = 300.
        for (int index = 0; index < 4; ++index) bits |= uint32_t{bytes_[position_ + index]} << (8 * index);
        position_ += 4;
        return bits;
    }

    std::span<const std::uint8_t> bytes_;
    size_t position_ = 0;
    std::string failure_;
    bool invalidText_ = false;
};

// Appends one text per column; a count of 0 or less reads nothing and succeeds.
bool ReadHeaderRow(ByteCursor& cursor, int32_t columnCount, std::vector<std::string>& row) {
    for (int32_t column = 0; column < columnCount; ++column) {
        std::optional<std::string> text = cursor.ReadString();
        if (!text) return false;
        row.push_back(std::move(*text));
    }
    return true;
}

bool ReadHeader(ByteCursor& cursor, TableHeader& header) {
    std::optional<std::string> title = cursor.ReadString();
    if (!title) return false;
    header.title = std::move(*title);
    // Noted before the read, so the message for an excessive count points at the count itself.
    const size_t rowCountAt = cursor.position();
    std::optional<int32_t> rowCount = cursor.ReadInt32();
    if (!rowCount) return false;
    header.rowCount = *rowCount;
    // Only the upper end is limited; a negative count passes and later yields no rows.
    if (header.rowCount > TableReader::MaxRowCount) {
        cursor.Fail("the header announces " + std::to_string(header.rowCount) + " rows, more than the " +
                        std::to_string(TableReader::MaxRowCount) + " a table may have,",
                    rowCountAt);
        return false;
    }
    const size_t columnCountAt = cursor.position();
    std::optional<int32_t> columnCount = cursor.ReadInt32();
    if (!columnCount) return false;
    header.columnCount = *columnCount;
    if (header.columnCount > TableReader::MaxColumnCount) {
        cursor.Fail("the header announces " + std::to_string(header.columnCount) + " columns, more than the " +
                        std::to_string(TableReader::MaxColumnCount) + " a table may have,",
                    columnCountAt);
        return false;
    }
    // The three rows follow one another in the file, so this order must stay; the first failure
    // skips the rest.
    return ReadHeaderRow(cursor, header.columnCount, header.columnNames) &&
           ReadHeaderRow(cursor, header.columnCount, header.secondRow) &&
           ReadHeaderRow(cursor, header.columnCount, header.keyRow);
}

// Gives back a whole record or nothing: cells read before a failure are discarded, so each stored
// row has one cell per column.
std::optional<std::vector<TableCell>> ReadRecord(ByteCursor& cursor, std::span<const TableColumnInfo> columns) {
    std::vector<TableCell> cells;
    cells.reserve(columns.size());
    for (const TableColumnInfo& column : columns) {
        std::optional<TableCell> cell = cursor.ReadCell(column.type);
        if (!cell) return std::nullopt;
        cells.push_back(std::move(*cell));
    }
    return cells;
}

}  // namespace

TableFile TableReader::Read(std::span<const std::uint8_t> bytes, std::string_view tableName,
                            std::span<const TableColumnInfo> columns) {
    const std::string prefix = "error when loading table : " + std::string(tableName) + ", ";
    TableFile file;
    ByteCursor cursor(bytes);
    if (!ReadHeader(cursor, file.header)) {
        file.complete = false;
        engine::Log::Error(prefix + cursor.failure() + " in the header; the table stays empty");
    } else if (!columns.empty()) {
        // Skipped when there are no columns, because such records would consume no bytes and the
        // file's end could never stop the loop.
        for (int32_t row = 0; row < file.header.rowCount; ++row) {
            std::optional<std::vector<TableCell>> cells = ReadRecord(cursor, columns);
            if (!cells) {
                file.complete = false;
                // The index counts from 0: a failure at index 2 is reported as row 3, with 2 rows
                // kept.
                engine::Log::Error(prefix + cursor.failure() + " in row " + std::to_string(row + 1) + " of " +
                                   std::to_string(file.header.rowCount) + "; the complete rows before it are kept (" +
                                   std::to_string(row) + ")");
                // Records hold strings of varying length, so the start of the next one is unknown
                // after a failure.
                break;
            }
            file.rows.push_back(std::move(*cells));
        }
    }
    // Tested after both outcomes, so bad text gives one warning per file even when reading stopped
    // early.
    if (cursor.invalidText()) {
        engine::Log::Warning("table " + std::string(tableName) +
                             " holds text that is not valid UTF-8; the bad bytes read as U+FFFD");
    }
    return file;
}
