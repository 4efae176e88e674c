/*
 * Turns a JSON recipe into one WAV file per clip: the whole recipe is parsed and checked before
 * the first file is written, then each clip is rendered, written and renamed in turn. The first
 * failure is reported to the caller's stream and returns 1; clips finished before it stay in
 * place.
 */
#include "audiogen/AudioGen.h"

#include <filesystem>
#include <fstream>

#include "audiogen/ClipRecipe.h"
#include "audiogen/ClipSynthesiser.h"
#include "audiogen/WavWriter.h"

namespace fs = std::filesystem;

int AudioGen::Generate(const std::string& recipePath, const std::string& outputFolder, std::ostream& errors) {
    std::ifstream input(recipePath, std::ios::binary);
    if (!input) {
        errors << "audiogen: cannot read " << recipePath << "\n";
        return 1;
    }
    // The false turns off exceptions, so bad JSON comes back as a discarded value.
    const nlohmann::json document = nlohmann::json::parse(input, nullptr, false);
    if (document.is_discarded()) {
        errors << "audiogen: " << recipePath << " is not JSON\n";
        return 1;
    }
    const int sampleRate = document.value("sampleRate", 44100);
    const std::optional<std::vector<ClipRecipe>> clips = ClipRecipe::ParseAll(document, errors);
    if (!clips) return 1;

    std::error_code error;
    fs::create_directories(outputFolder, error);
    for (const ClipRecipe& clip : *clips) {
        const fs::path output = fs::path(outputFolder) / (clip.name + ".wav");
        // Several build folders may generate into one folder: write aside, then rename.
        const fs::path partial = output.string() + ".partial";
        {
            std::ofstream file(partial, std::ios::binary | std::ios::trunc);
            file << WavWriter::Bytes(ClipSynthesiser::Render(clip, sampleRate), sampleRate);
            // Flushing brings out write errors still hidden in the buffer before the stream is
            // tested.
            file.flush();
            if (!file) {
                errors << "audiogen: cannot write " << partial.string() << "\n";
                fs::remove(partial, error);
                return 1;
            }
        }
        // The block above has closed the file by now, so the complete clip replaces any older one
        // in a single step.
        fs::rename(partial, output, error);
        if (error) {
            errors << "audiogen: cannot replace " << output.string() << ": " << error.message() << "\n";
            fs::remove(partial, error);
            return 1;
        }
    }
    return 0;
}
