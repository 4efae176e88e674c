#include "mapgen/MapGen.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "mapgen/MapBitmap.h"

namespace fs = std::filesystem;

int MapGen::Generate(const std::string& bitmapPath, const std::string& outputPath, std::ostream& errors) {
    std::ifstream input(bitmapPath, std::ios::binary);
    if (!input) {
        errors << "mapgen: cannot read " << bitmapPath << "\n";
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    std::optional<MapBitmap> bitmap = MapBitmap::Parse(text, bitmapPath, errors);
    if (!bitmap) return 1;

    // Several build folders may generate into the same resource folder: write aside, then rename.
    const fs::path output(outputPath);
    std::error_code error;
    if (output.has_parent_path()) fs::create_directories(output.parent_path(), error);
    const fs::path partial = output.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << bitmap->AssetJson();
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
        fs::remove(partial, error);
        return 1;
    }
    return 0;
}
