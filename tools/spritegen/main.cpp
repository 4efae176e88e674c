// spritegen: draws every sprite of a sprite sheet description (JSON) into PNG files under an
// output folder, one "<path>.png" per sprite.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "SpriteRaster.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

int main(int argc, char** argv) {
    CLI::App cli{"Draws the UI sprites described in a JSON file into PNG files"};
    std::string input;
    std::string output;
    cli.add_option("sprites", input, "Sprite descriptions (JSON)")->required();
    cli.add_option("-o,--output", output, "Folder the PNG files are written under")->required();
    // Returns from main on bad arguments or --help, before any file is opened.
    CLI11_PARSE(cli, argc, argv);

    std::ifstream file(input);
    if (!file) {
        std::cerr << "spritegen: cannot read " << input << "\n";
        return 1;
    }
    try {
        const nlohmann::json sheet = nlohmann::json::parse(file);
        // Each key doubles as the sprite's output path. The JSON object keeps its keys sorted, so
        // sprites are drawn in key order and not in the order of the file.
        for (const auto& [path, sprite] : sheet.at("sprites").items()) {
            SpriteImage image;
            // This inner try adds the sprite's name to the message. The run stops at the first bad
            // sprite, and PNG files written before it stay in place.
            try {
                image = SpriteRaster::Draw(sprite);
            } catch (const std::exception& error) {
                std::cerr << "spritegen: " << input << ": sprite " << path << ": " << error.what() << "\n";
                return 1;
            }
            // The suffix is appended, not swapped for an existing extension: "hud/icon.small"
            // becomes "hud/icon.small.png" under the output folder, which is why parent folders
            // are created next.
            const std::filesystem::path target = std::filesystem::path(output) / (path + ".png");
            std::filesystem::create_directories(target.parent_path());
            // Four channels packed without padding make a row width * 4 bytes long. A zero result
            // means failure.
            if (!stbi_write_png(target.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
                std::cerr << "spritegen: cannot write " << target << "\n";
                return 1;
            }
        }
    } catch (const std::exception& error) {
        // Reached by malformed JSON, a missing "sprites" entry or a folder that cannot be created.
        std::cerr << "spritegen: " << input << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
