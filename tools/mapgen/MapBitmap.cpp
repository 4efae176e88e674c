/*
 * Turns a lawn drawn as text into positions, a hash and the JSON asset. Parse drops comments,
 * trims blank lines at both ends and checks the rest; only a drawing without problems reaches the
 * private constructor. The other methods therefore rely on at least one row and on equal widths
 * without checking again. Rows are stored as drawn, far row first, so code that works from the
 * mower outwards counts them from the back.
 */
#include "mapgen/MapBitmap.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr char grassCell = 'g';
constexpr char wallCell = '#';
constexpr char emptyCell = '.';

// Keeps the number from the file, since comment lines are dropped and an index into the list would
// no longer match it.
struct SourceLine {
    int number;
    std::string text;
};

// Only the very start of a line counts: a "//" after a space is read as a row and refused for its
// characters.
bool IsComment(std::string_view line) { return line.starts_with("//"); }

/// The lines that are not comments, numbered as in the file, without their line ends.
std::vector<SourceLine> ContentLines(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would widen the first row by three bytes or hide a comment on the
    // first line.
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    std::vector<SourceLine> lines;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its line end, in which case the rest of the text is taken. A
        // final line end adds no empty line, because the loop stops once the text is used up.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!IsComment(line)) lines.push_back({number, std::string(line)});
    }
    return lines;
}

// Spaces, tabs and bytes outside ASCII would be hard to see in a message, so they appear as a
// code: a space becomes "the byte 0x20". The unsigned cast keeps a negative char from printing as
// a longer number.
std::string Describe(char c) {
    if (c >= 0x21 && c <= 0x7e) return std::string("'") + c + "'";
    char code[16];
    std::snprintf(code, sizeof code, "0x%02x", static_cast<unsigned char>(c));
    return std::string("the byte ") + code;
}

}  // namespace

std::optional<MapBitmap> MapBitmap::Parse(std::string_view text, std::string_view sourceName, std::ostream& errors) {
    std::vector<SourceLine> lines = ContentLines(text);
    const auto isBlank = [](const SourceLine& line) { return line.text.empty(); };
    const auto first = std::find_if_not(lines.begin(), lines.end(), isBlank);
    // base() of the reverse search points one past the last row that is not blank, so [first,
    // last) is the drawing. If all lines are blank, first is the end and last the beginning, which
    // the next test catches.
    const auto last = std::find_if_not(lines.rbegin(), lines.rend(), isBlank).base();
    if (first >= last) {
        errors << sourceName << ": the bitmap has no rows\n";
        return std::nullopt;
    }

    const size_t width = first->text.size();
    std::vector<std::string> rows;
    std::vector<int> rowLines;
    bool valid = true;
    bool hasGrass = false;
    for (auto line = first; line != last; ++line) {
        const std::string where = std::string(sourceName) + ":" + std::to_string(line->number) + ": ";
        if (line->text.empty()) {
            errors << where << "blank line between rows\n";
            valid = false;
            continue;
        }
        if (line->text.size() != width) {
            errors << where << "the row is " << line->text.size() << " cells wide, the first row " << width << "\n";
            valid = false;
        }
        for (size_t column = 0; column < line->text.size(); ++column) {
            const char c = line->text[column];
            if (c == grassCell) hasGrass = true;
            if (c != grassCell && c != wallCell && c != emptyCell) {
                errors << where << "unknown character " << Describe(c) << " in column " << column + 1
                       << " (cells are 'g' grass, '#' wall, '.' empty)\n";
                valid = false;
                // One message a row is enough; the following rows are still checked.
                break;
            }
        }
        rows.push_back(line->text);
        rowLines.push_back(line->number);
    }
    if (valid && !hasGrass) {
        errors << sourceName << ": the bitmap has no grass cell\n";
        valid = false;
    }
    if (!valid) return std::nullopt;
    return MapBitmap(std::move(rows), std::move(rowLines));
}

std::string MapBitmap::Hash() const {
    uint64_t hash = 0xcbf29ce484222325ull;
    const auto mix = [&hash](char c) {
        hash ^= static_cast<unsigned char>(c);
        // Multiplication wraps at 64 bits, which the hash relies on; the xor must come before it
        // for the 1a variant.
        hash *= 0x100000001b3ull;
    };
    for (size_t row = 0; row < rows_.size(); ++row) {
        // The separator makes the row breaks count, so "gg" over "gg" hashes differently from a
        // single row "gggg".
        if (row > 0) mix('\n');
        for (char c : rows_[row]) mix(c);
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

int MapBitmap::LineAt(float z) const {
    // With 33 rows, z = 2 is 17 rows from the near one and gives element 32 - 17 = 15. A z more
    // than half a row nearer than the last row gives a negative count, which becomes a huge size_t
    // and fails the range test.
    const auto fromNear = static_cast<size_t>(std::lround(z - nearRowZ));
    return fromNear < rowLines_.size() ? rowLines_[rowLines_.size() - 1 - fromNear] : 0;
}

std::vector<MapBitmap::Position> MapBitmap::Grass() const { return PositionsOf(grassCell); }

std::vector<MapBitmap::Position> MapBitmap::Walls() const { return PositionsOf(wallCell); }

std::vector<MapBitmap::Position> MapBitmap::PositionsOf(char cell) const {
    std::vector<Position> positions;
    // A row of 22 cells has its centre at 10.5 and runs from x = -10.5 to 10.5; an odd width gives
    // whole numbers.
    const float centre = (static_cast<float>(rows_.front().size()) - 1) / 2;
    // This order defines the cell indexes that the level table's blank groups use, so changing it
    // would move every blank patch.
    for (size_t fromNear = 0; fromNear < rows_.size(); ++fromNear) {
        const std::string& row = rows_[rows_.size() - 1 - fromNear];
        for (size_t column = 0; column < row.size(); ++column) {
            if (row[column] == cell) {
                positions.push_back({static_cast<float>(column) - centre, 0, nearRowZ + static_cast<float>(fromNear)});
            }
        }
    }
    return positions;
}

std::string MapBitmap::AssetJson() const {
    // The ordered type writes the keys in the order they are set here instead of sorting them.
    nlohmann::ordered_json asset;
    asset["BitMapHash"] = Hash();
    asset["grid"] = Grass();
    asset["wall"] = Walls();
    return asset.dump() + "\n";
}
