#pragma once
// A lawn drawn as text, the source of a map asset: one character per map cell, as seen from
// above with the mower below the last line.
//
//   g  a grass cell
//   #  a wall block
//   .  neither: bare ground, or outside the lawn
//
// A line that starts with "//" is a comment. Blank lines before the first row and after the last
// are ignored; every row must be as wide as the first. Line ends may be "\n" or "\r\n".
//
// Placement (y = 0, one unit per cell): the character in column c of a row w cells wide stands at
// x = c - (w - 1) / 2, so the drawing is centred on x = 0; the last row stands at z = nearRowZ, one
// unit ahead of the mower's start at z = -16, and each row above it one unit further along +z.
//
// Order: the grass cells are numbered (their cell index) row by row from the last row, nearest
// the mower, to the first, and within a row from left (-x) to right (+x). Wall blocks are listed
// in the same order.
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class MapBitmap {
public:
    using Position = std::array<float, 3>;

    /// z of the last row.
    static constexpr float nearRowZ = -15;

    /// Reads a bitmap. Problems (an unknown character, rows of different widths, a blank line
    /// between rows, no rows, no grass cell) go to `errors` as one line each, prefixed with
    /// `sourceName` and the line number; the result is then nullopt.
    static std::optional<MapBitmap> Parse(std::string_view text, std::string_view sourceName, std::ostream& errors);

    /// 64-bit FNV-1a of the rows joined with "\n", as 16 lowercase hexadecimal digits: comments
    /// and line ends do not change it.
    std::string Hash() const;
    /// Line of the file that holds the row at `z`; 0 for a z outside the bitmap.
    int LineAt(float z) const;
    /// Cells across and rows.
    size_t Width() const { return rows_.front().size(); }
    size_t Height() const { return rows_.size(); }
    /// Positions of the grass cells, in cell index order.
    std::vector<Position> Grass() const;
    /// Positions of the wall blocks.
    std::vector<Position> Walls() const;
    /// The map asset: {"BitMapHash": Hash(), "grid": Grass(), "wall": Walls()}, each position an
    /// [x, y, z] list.
    std::string AssetJson() const;

private:
    MapBitmap(std::vector<std::string> rows, std::vector<int> rowLines)
        : rows_(std::move(rows)), rowLines_(std::move(rowLines)) {}
    std::vector<Position> PositionsOf(char cell) const;

    /// First row = the farthest from the mower, as drawn.
    std::vector<std::string> rows_;
    /// The file line of each row.
    std::vector<int> rowLines_;
};
