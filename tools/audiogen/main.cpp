// audiogen: synthesises the game's sound clips (WAV) from a recipe of voices.
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "audiogen/AudioGen.h"

// Reads the two paths from the command line and hands them to AudioGen::Generate, whose result
// becomes the exit status. CLI11_PARSE itself returns from main on a bad command line or a help
// request, so nothing is rendered then.
int main(int argc, char** argv) {
    CLI::App app{"Writes one WAV file per clip of a recipe (JSON): tones and noise with envelopes, placed in\n"
                 "time and scaled to each clip's peak level. See tools/audiogen/ClipRecipe.h for the format."};
    std::string recipePath, outputFolder;
    app.add_option("recipe", recipePath, "clip recipe to render")->required()->check(CLI::ExistingFile);
    app.add_option("-o,--output", outputFolder, "folder to write the clips into")->required();
    CLI11_PARSE(app, argc, argv);
    return AudioGen::Generate(recipePath, outputFolder, std::cerr);
}
