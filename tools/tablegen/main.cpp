// tablegen: writes a table file from a CSV, or prints a table file as CSV.
#include <filesystem>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "tablegen/TableGen.h"

// Parses the command line, then runs one of two modes and returns its result as the exit code.
// Dumping is tested first, converting comes after it, and a command line that names neither mode
// ends with the help text and code 2.
int main(int argc, char** argv) {
    CLI::App app{"Writes a table file (.bytes) from a CSV, or prints a table file as CSV.\n"
                 "The CSV starts with three rows: column names, column types (int, float or string) and\n"
                 "key marks (\"key\" under the key column), followed by one row per record."};
    std::string csvPath, outputPath, dumpPath, tableName;
    auto* csvOption = app.add_option("csv", csvPath, "CSV file to convert")->check(CLI::ExistingFile);
    auto* outputOption = app.add_option("-o,--output", outputPath, "table file to write");
    auto* dumpOption = app.add_option("--dump", dumpPath, "table file to print as CSV")->check(CLI::ExistingFile);
    app.add_option("--table", tableName,
                   "table name: BaseConfig, LevelConfig, Language or MusicData are checked and read the way the "
                   "game does; another name takes its columns from the file (default when converting: the CSV's "
                   "file name without extension)");
    // Keeps the modes apart: --dump cannot be combined with a CSV or -o, and those two must come
    // together. The code below therefore tests only dumpPath and csvPath, never outputPath.
    dumpOption->excludes(csvOption)->excludes(outputOption);
    csvOption->needs(outputOption);
    outputOption->needs(csvOption);
    // Returns from main on a parse error, and also after --help.
    CLI11_PARSE(app, argc, argv);

    if (!dumpPath.empty()) {
        if (tableName.empty()) {
            std::cerr << "tablegen: --dump needs --table NAME\n";
            return 2;
        }
        return TableGen::Dump(dumpPath, tableName, std::cout, std::cerr);
    }
    if (csvPath.empty()) {
        std::cerr << app.help();
        return 2;
    }
    // data/LevelConfig.csv gives LevelConfig, so a CSV's file name alone can select one of the
    // four checked tables.
    if (tableName.empty()) tableName = std::filesystem::path(csvPath).stem().string();
    return TableGen::Generate(csvPath, outputPath, tableName, std::cerr);
}
