#pragma once
// What a level needs of its map and of its row in the level table before it can be played as
// drawn: the lawn fits the fixed camera on a 9:16 and a 9:20 screen and leaves the mower's start
// free; the row gives one to four shots, a known door kind, blank cells inside the map, and
// bystanders (blank groups of three or more cells) on one row of neighbouring cells, away from
// walls, the mower's start and the split door. Each problem is one line on `errors`, naming the
// file and line and saying why.
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "mapgen/MapBitmap.h"

class LevelRules {
public:
    /// One row of the level table's source (LevelConfig.csv), as text.
    struct LevelRow {
        int line = 0;
        std::string id, mapRes, blank, bullet, doorType, doorWidth;
    };

    /// The rows of the level table source `text`; a header that lacks a column, or text that is
    /// not CSV, is reported and gives no rows.
    static std::vector<LevelRow> ReadTable(std::string_view text, std::string_view file, std::ostream& errors);
    /// True when `map` (read from `file`) is a lawn the camera and the mower can play.
    static bool CheckMap(const MapBitmap& map, std::string_view file, std::ostream& errors);
    /// True when `row` of `tableFile` is a playable level on the maps of `maps` (by name).
    static bool CheckLevel(const LevelRow& row, std::string_view tableFile, const std::map<std::string, MapBitmap>& maps,
                           std::ostream& errors);
};
