// levelcheck: proves every level winnable by playing it through the real game, headless.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/Log.h"
#include "levelcheck/LevelCheck.h"

// Turns the command line into LevelCheck options, runs the check, and returns its status as the
// exit code. The table and the map folder are required and must exist before anything runs. An
// option left out keeps the value its variable already had. The runs need a folder for their
// stores: one given with --work-dir is used as it is, otherwise a new one is made here and removed
// after the check.
int main(int argc, char** argv) {
    CLI::App app{"Checks every level's table row and map, then proves each level winnable at the highest\n"
                 "target the tuning draws, without hitting a bystander, by playing it in the real game headless:\n"
                 "a beam search over the aims of its shots. Prints one row a level; exits 1 when a level is\n"
                 "broken or cannot be won."};
    LevelCheck::Options options;
    app.add_option("--table", options.tablePath, "level table source (CSV)")->required()->check(CLI::ExistingFile);
    app.add_option("--maps", options.mapsFolder, "folder of the map bitmaps")->required()->check(CLI::ExistingDirectory);
    app.add_option("--emit-input", options.emitFolder, "write Level<N>.json, an --input script that wins level N")
        ->type_name("DIR");
    app.add_option("--level", options.levels, "prove only these levels")->type_name("N");
    app.add_option("-j,--jobs", options.jobs, "levels proved at once (child processes)")->check(CLI::Range(1, 64));
    app.add_option("--seed", options.search.seed, "seed of the runs, as lawnshot --seed");
    app.add_option("--yaw-step", options.search.yawStep, "degrees between the aims tried")->check(CLI::Range(0.25f, 11.0f));
    app.add_option("--beam", options.search.beamWidth, "plans kept at each number of shots")->check(CLI::Range(1, 64));
    std::string workFolder;
    app.add_option("--work-dir", workFolder, "scratch folder for the runs' stores (default: a new one in /tmp)");
    // The macro returns from main by itself on --help or a bad argument, so no scratch folder has
    // been made by then.
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    if (workFolder.empty()) {
        // mkdtemp overwrites the six X characters in place, so the string must be writable, and
        // afterwards it holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "levelcheck-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "levelcheck: cannot make a scratch folder in " << std::filesystem::temp_directory_path() << "\n";
            return 1;
        }
        options.workFolder = pattern;
    } else {
        options.workFolder = workFolder;
    }
    const int status = LevelCheck::Run(options, std::cout, std::cerr);
    // Only the folder made above is deleted; one the user named keeps its contents for inspection.
    if (workFolder.empty()) std::filesystem::remove_all(options.workFolder);
    return status;
}
