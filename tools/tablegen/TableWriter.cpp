/*
 * Encodes a table as bytes: title, row count, column count, the three header rows, then the cells
 * of every record in order. Nothing in the output marks a cell's type or a record's end, so a
 * reader must know the columns to decode it. The writer only appends to one buffer, so the order
 * of calls is the file format.
 */
#include "tablegen/TableWriter.h"

#include <bit>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

class ByteWriter {
public:
    void Int32(int32_t value) { LittleEndian32(std::bit_cast<uint32_t>(value)); }
    void Float(float value) { LittleEndian32(std::bit_cast<uint32_t>(value)); }

    // The byte count in 7-bit groups, least significant first, high bit set on all but the last.
    void String(const std::string& text) {
        // A length of 300 becomes AC 02: the low seven bits 2C with the high bit set, then 300 >>
        // 7 = 2. Lengths below 128 take one byte, and an empty string is a single 0.
        uint64_t length = text.size();
        while (length >= 0x80) {
            bytes.push_back(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        bytes.push_back(static_cast<uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    void Cell(const TableCell& cell) {
        // The type held by the cell selects the Write overload.
        std::visit([this](const auto& value) { Write(value); }, cell);
    }

    std::vector<uint8_t> bytes;

private:
    void Write(int32_t value) { Int32(value); }
    void Write(float value) { Float(value); }
    void Write(const std::string& value) { String(value); }

    void LittleEndian32(uint32_t bits) {
        // Shifting makes the byte order independent of the machine: 1 is written as 01 00 00 00.
        for (int index = 0; index < 4; ++index) bytes.push_back(static_cast<uint8_t>(bits >> (8 * index)));
    }
};

int32_t CountOf(size_t count) {
    // Checked before the cast, which would otherwise wrap a larger count.
    if (count > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::invalid_argument("a table holds at most 2147483647 rows and columns");
    }
    return static_cast<int32_t>(count);
}

}  // namespace

std::vector<std::uint8_t> TableWriter::Write(const TableFile& table) {
    const TableHeader& header = table.header;
    // One column count is stored for all three rows, so unequal lengths would shift everything
    // after them.
    if (header.secondRow.size() != header.columnNames.size() || header.keyRow.size() != header.columnNames.size()) {
        throw std::invalid_argument("the three header rows of a table must have the same length");
    }
    ByteWriter writer;
    writer.String(header.title);
    // Counts come from the vectors themselves; header.rowCount and header.columnCount are not
    // used.
    writer.Int32(CountOf(table.rows.size()));
    writer.Int32(CountOf(header.columnNames.size()));
    for (const auto* row : {&header.columnNames, &header.secondRow, &header.keyRow}) {
        for (const std::string& text : *row) writer.String(text);
    }
    for (const std::vector<TableCell>& row : table.rows) {
        for (const TableCell& cell : row) writer.Cell(cell);
    }
    // A member is not moved implicitly on return, so std::move avoids copying the whole buffer.
    return std::move(writer.bytes);
}
