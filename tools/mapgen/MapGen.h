#pragma once
// The mapgen tool's command, kept apart from its command line so tests can run it.
#include <ostream>
#include <string>

class MapGen {
public:
    /// Writes the map asset `outputPath` from the bitmap file `bitmapPath` (format in MapBitmap.h),
    /// creating its folder if needed. The asset is replaced whole, never left half written.
    /// With `levelTablePath` (the level table's CSV source) the lawn and every level row that
    /// plays it must pass LevelRules first. Problems go to `errors`; returns the exit status (0 on
    /// success).
    static int Generate(const std::string& bitmapPath, const std::string& outputPath, std::ostream& errors,
                        const std::string& levelTablePath = {});
};
