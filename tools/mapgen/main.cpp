// mapgen: writes a map asset (JSON) from a lawn drawn as text.
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "mapgen/MapGen.h"

int main(int argc, char** argv) {
    CLI::App app{"Writes a map asset (JSON with BitMapHash, grid and wall) from a text bitmap.\n"
                 "One character per cell: 'g' grass, '#' wall, '.' empty; lines starting with // are comments.\n"
                 "The last line is the row nearest the mower; see tools/mapgen/MapBitmap.h for the placement."};
    std::string bitmapPath, outputPath, levelTablePath;
    app.add_option("bitmap", bitmapPath, "text bitmap to convert")->required()->check(CLI::ExistingFile);
    app.add_option("-o,--output", outputPath, "map asset to write")->required();
    app.add_option("--levels", levelTablePath, "level table (CSV) whose rows that play this map are checked too")
        ->check(CLI::ExistingFile);
    // On bad arguments or --help this macro returns from main with the parser's exit code, so
    // Generate runs only when the bitmap exists and an output path was given.
    CLI11_PARSE(app, argc, argv);
    // Without --levels the table path is still empty here. Generate's result becomes the exit
    // status, and its messages go to standard error.
    return MapGen::Generate(bitmapPath, outputPath, std::cerr, levelTablePath);
}
