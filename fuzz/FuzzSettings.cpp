// Feeds arbitrary bytes to the two settings files of the data folder, written where the game reads
// them: ProjectSettings.json (layers and tags) and BuildSettings.json (the services' keys). Beyond
// "no crash, no sanitizer report" it checks what the object-tree reader and layer masks rely on:
// "Untagged" first and no tag twice or empty, at most the largest number of tags, and no layer
// name used twice.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/assets/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "services/BuildSettings.h"

namespace {

namespace fs = std::filesystem;

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// The project settings are read again only when the data folder changes, so inputs alternate
// between two folders.
fs::path root;
fs::path folders[2];
int next = 0;

void CheckProjectSettings() {
    const auto& tags = engine::ProjectSettings::Tags();
    Require(!tags.empty() && tags.front() == "Untagged");
    Require(tags.size() <= engine::ProjectSettings::MaxTagCount);
    std::set<std::string> seen;
    for (const std::string& tag : tags) Require(!tag.empty() && seen.insert(tag).second);
    std::set<std::string> layers;
    for (const std::string& layer : engine::ProjectSettings::Layers()) {
        Require(layer.empty() || layers.insert(layer).second);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetPrintLevel(engine::LogLevel::None);
    root = fs::temp_directory_path() / ("lawnshot-fuzz-settings-" + std::to_string(getpid()));
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    });
    for (int i = 0; i < 2; ++i) {
        folders[i] = root / std::to_string(i);
        fs::create_directories(folders[i]);
    }
    // The environment would override the file.
    for (const char* name : {"publisher_app_id", "app_events_app_id", "game_analytics_game_key",
                             "game_analytics_secret_key", "adjust_app_token"}) {
        unsetenv(services::BuildSettings::EnvironmentVariable(name).c_str());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = folders[next];
    next = 1 - next;
    for (const char* file : {"ProjectSettings.json", "BuildSettings.json"}) {
        std::ofstream(folder / file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                              static_cast<std::streamsize>(size));
    }
    engine::Paths::SetDataPath(folder.string());
    CheckProjectSettings();
    for (const char* name : {"publisher_app_id", "adjust_app_token", "game_analytics_secret_key"}) {
        std::optional<std::string> value = services::BuildSettings::Get(name);
        Require(!value || !value->empty());
    }
    return 0;
}
