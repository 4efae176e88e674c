#pragma once
// The quick reading of a map asset in the plain form the map generator writes: one object holding
// each of the keys "BitMapHash" (a text of printable ASCII), "grid" and "wall" (lists of [x, y, z]
// number triples) exactly once and nothing else, every position within range. The shipped maps
// hold tens of thousands of numbers; a general JSON parser spent most of the game's start reading
// them. Whatever is not in that form is left to the general reader, which accepts or rejects it and
// names what is wrong, so the two readings never differ on a map both accept.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/play/BitmapMapGrid.h"

class PlainMapScanner {
public:
    explicit PlainMapScanner(std::string_view json) : json_(json) {}

    /// The map the document holds, read as the general reader would read it; nullopt when the
    /// document is not in the plain form (or not good), for the general reader to decide.
    std::optional<BitmapMapGrid> Scan();

private:
    void SkipSpace();
    /// Steps over `expected` after any space; false when another character stands there.
    bool Skip(char expected);
    /// A text of printable ASCII without escapes, after any space; nullopt otherwise.
    std::optional<std::string_view> Text();
    /// A list of positions, each within BitmapMapGrid's range, at most its largest count.
    bool Positions(std::vector<engine::Vector3>& positions);
    /// A JSON number within BitmapMapGrid::MaxCoordinate, converted as the general reader does.
    std::optional<float> Coordinate();

    std::string_view json_;
    size_t at_ = 0;
};
