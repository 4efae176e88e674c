#pragma once
// The levelcheck command, kept apart from its command line so tests can run it: checks the level
// table and the map bitmaps against LevelRules, then proves every level winnable (LevelSearch),
// several levels at once in child processes, prints one row a level and writes each level's
// winning input script.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "levelcheck/LevelSearch.h"

class LevelCheck {
public:
    struct Options {
        /// The level table's source and the folder of map bitmaps.
        std::string tablePath;
        std::string mapsFolder;
        /// Where each level's winning script goes as Level<N>.json; none when empty.
        std::string emitFolder;
        /// Levels to prove; all of the table when empty.
        std::vector<int32_t> levels;
        int jobs = 4;
        /// Scratch space for the trials' stores.
        std::string workFolder;
        LevelSearch::Settings search;
    };

    /// 0 when every level passes the rules and is won; 1 otherwise (the reasons on `errors`).
    static int Run(const Options& options, std::ostream& out, std::ostream& errors);
};
