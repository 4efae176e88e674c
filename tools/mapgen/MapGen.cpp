/*
 * Reads a bitmap, optionally checks it against the level table, and writes the asset to a side
 * file that then takes the place of the output. Each step that fails reports to the error stream
 * and ends with status 1 before the existing asset is touched. The level table is read only when
 * its path is given.
 */
#include "mapgen/MapGen.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "mapgen/LevelRules.h"
#include "mapgen/MapBitmap.h"

namespace fs = std::filesystem;

namespace {
std::optional<std::string> ReadFile(const std::string& path, std::ostream& errors) {
    std::ifstream input(path, std::ios::binary);
    if (!input) {
        errors << "mapgen: cannot read " << path << "\n";
        return std::nullopt;
    }
    // Read in binary, so the bytes reach the parser unchanged and it deals with "\r\n" itself.
    return std::string{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

/// The lawn rules for `bitmap`, and the level rules for every row of the table that plays it.
bool PassesLevelRules(const MapBitmap& bitmap, const std::string& bitmapPath, const std::string& levelTablePath,
                      std::ostream& errors) {
    const std::optional<std::string> table = ReadFile(levelTablePath, errors);
    if (!table) return false;
    bool valid = LevelRules::CheckMap(bitmap, bitmapPath, errors);
    // A table row refers to a map by the file name without folder and extension. Rows that play
    // other maps are skipped, so the list of maps needs only this one.
    const std::string name = fs::path(bitmapPath).stem().string();
    const std::map<std::string, MapBitmap> maps{{name, bitmap}};
    // CheckLevel stands before "&& valid" so that it runs for each matching row; the other way
    // round, the first failure would silence the later rows.
    for (const LevelRules::LevelRow& row : LevelRules::ReadTable(*table, levelTablePath, errors))
        if (row.mapRes == name) valid = LevelRules::CheckLevel(row, levelTablePath, maps, errors) && valid;
    return valid;
}
}  // namespace

int MapGen::Generate(const std::string& bitmapPath, const std::string& outputPath, std::ostream& errors,
                     const std::string& levelTablePath) {
    const std::optional<std::string> text = ReadFile(bitmapPath, errors);
    if (!text) return 1;
    std::optional<MapBitmap> bitmap = MapBitmap::Parse(*text, bitmapPath, errors);
    if (!bitmap) return 1;
    if (!levelTablePath.empty() && !PassesLevelRules(*bitmap, bitmapPath, levelTablePath, errors)) return 1;

    // Several build folders may generate into the same resource folder: write aside, then rename.
    const fs::path output(outputPath);
    std::error_code error;
    // The error is not looked at here: if the folder could not be made, opening the side file
    // fails and is reported below.
    if (output.has_parent_path()) fs::create_directories(output.parent_path(), error);
    // Placed beside the output, so the rename stays within one folder.
    const fs::path partial = output.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << bitmap->AssetJson();
        // Pushes the buffered text out before the test, so that a full disk shows up there. The
        // block then closes the file ahead of the rename.
        file.flush();
        if (!file) {
            errors << "mapgen: cannot write " << partial.string() << "\n";
            fs::remove(partial, error);
            return 1;
        }
    }
    fs::rename(partial, output, error);
    if (error) {
        errors << "mapgen: cannot replace " << outputPath << ": " << error.message() << "\n";
        // This call overwrites error, so the message has to be printed first.
        fs::remove(partial, error);
        return 1;
    }
    return 0;
}
