/*
 * Reads the project settings JSON into one static Settings value and hands out references to its
 * parts. Each accessor goes through Current(), which reads the file again when its path differs
 * from the one last read. Read resets the parts to their defaults, then takes layers, ignored
 * pairs and tags in that order, since the pairs are resolved against the layer names. A bad entry
 * is logged and left out while the rest is kept. A reference handed out earlier shows the new
 * content after such a re-read.
 */
#include "engine/assets/ProjectSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/assets/TextFile.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"

namespace engine {
namespace {

struct Settings {
    // Doubles as the cache key: it starts empty, so it differs from the path in the first call to
    // Current() and the file gets read.
    std::string file;  // where these were read from
    std::array<std::string, ProjectSettings::LayerCount> layers;
    std::vector<std::pair<int, int>> ignoredCollisions;
    std::vector<std::string> tags;
};

void ReadLayers(const nlohmann::json& layers, Settings& settings) {
    if (!layers.is_array()) {
        Log::Error("ProjectSettings " + settings.file +
                   ": \"layers\" must be a list of names; only layer 0 \"Default\" is named");
        settings.layers[0] = "Default";
        return;
    }
    if (layers.size() > ProjectSettings::LayerCount) {
        Log::Error("ProjectSettings " + settings.file + ": \"layers\" names more than 32 layers; the rest are ignored");
    }
    // Bounds the loop to the array: a list of 40 names fills at most slots 0 to 31.
    const size_t count = std::min<size_t>(layers.size(), ProjectSettings::LayerCount);
    for (size_t i = 0; i < count; ++i) {
        const std::string where = "ProjectSettings " + settings.file + ": layer " + std::to_string(i);
        if (!layers[i].is_string()) {
            Log::Error(where + " is not a text; the slot stays unnamed");
            continue;
        }
        const auto& name = layers[i].get_ref<const std::string&>();
        // An empty name is the way to skip a slot, so it is not logged. Position is the layer
        // number: in ["Default", "", "Water"], Water is layer 2.
        if (name.empty()) continue;
        // Searches only the slots before i. With ["A", "B", "A"], i = 2 finds slot 0, so the first
        // use keeps the name and slot 2 stays empty.
        auto earlier =
            std::find(settings.layers.begin(), settings.layers.begin() + static_cast<std::ptrdiff_t>(i), name);
        if (earlier != settings.layers.begin() + static_cast<std::ptrdiff_t>(i)) {
            Log::Error(where + " repeats the name '" + name + "' of layer " +
                       std::to_string(earlier - settings.layers.begin()) + "; the slot stays unnamed");
            continue;
        }
        settings.layers[i] = name;
    }
}

std::optional<int> LayerNamed(const nlohmann::json& name, const Settings& settings) {
    // The empty name must be turned away here: unnamed slots hold empty strings, so the search
    // below would match the first of them.
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) return std::nullopt;
    auto at = std::find(settings.layers.begin(), settings.layers.end(), name.get_ref<const std::string&>());
    if (at == settings.layers.end()) return std::nullopt;
    return static_cast<int>(at - settings.layers.begin());
}

void ReadIgnoredCollisions(const nlohmann::json& pairs, Settings& settings) {
    const std::string where = "ProjectSettings " + settings.file + ": \"ignoredLayerCollisions\"";
    if (!pairs.is_array()) {
        Log::Error(where + " must be a list of pairs of layer names; every layer meets every other");
        return;
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        const nlohmann::json& pair = pairs[i];
        // The size test comes before any indexing, and the second name is looked up only when the
        // first was found. A value in second therefore implies one in first, and testing second
        // covers both dereferences below.
        std::optional<int> first = pair.is_array() && pair.size() == 2 ? LayerNamed(pair[0], settings) : std::nullopt;
        std::optional<int> second = first ? LayerNamed(pair[1], settings) : std::nullopt;
        if (!second) {
            Log::Error(where + " entry " + std::to_string(i) + " is not a pair of named layers; it is left out");
            continue;
        }
        settings.ignoredCollisions.emplace_back(*first, *second);
    }
}

void ReadTags(const nlohmann::json& tags, Settings& settings) {
    if (!tags.is_array()) {
        Log::Error("ProjectSettings " + settings.file +
                   ": \"tags\" must be a list of names; only \"Untagged\" is defined");
        return;
    }
    // Seeded with the tags already present, so a file that lists "Untagged" itself does not add it
    // twice.
    std::set<std::string, std::less<>> known(settings.tags.begin(), settings.tags.end());
    for (const auto& tag : tags) {
        if (!tag.is_string() || tag.get_ref<const std::string&>().empty()) {
            Log::Error("ProjectSettings " + settings.file + ": a tag that is not a non-empty text is ignored");
            continue;
        }
        const auto& name = tag.get_ref<const std::string&>();
        if (known.contains(name)) continue;
        // Tested after the duplicate check, so repeats do not use up room. "Untagged" counts,
        // which leaves 1023 further names; the next new one logs once and ends the reading.
        if (settings.tags.size() == ProjectSettings::MaxTagCount) {
            Log::Error("ProjectSettings " + settings.file + ": \"tags\" defines more than " +
                       std::to_string(ProjectSettings::MaxTagCount) + " tags; the rest are ignored");
            return;
        }
        known.insert(name);
        settings.tags.push_back(name);
    }
}

void Read(Settings& settings) {
    settings.layers = {};
    settings.ignoredCollisions.clear();
    settings.tags = {"Untagged"};
    const TextFile::Contents text = TextFile::Read(settings.file);
    // With exceptions off, a syntax error gives a discarded value, and an unreadable file gives a
    // null one; neither is an object, so both take the branch below.
    nlohmann::json document = text.bytes ? nlohmann::json::parse(*text.bytes, nullptr, false) : nlohmann::json();
    if (!document.is_object()) {
        Log::Error("ProjectSettings " + settings.file +
                   (text.bytes ? " is not a JSON object" : " cannot be read (" + text.reason + ")") +
                   "; only layer 0 \"Default\" and the tag \"Untagged\" are known");
        settings.layers[0] = "Default";
        return;
    }
    if (auto layers = document.find("layers"); layers != document.end()) ReadLayers(*layers, settings);
    if (auto pairs = document.find("ignoredLayerCollisions"); pairs != document.end())
        ReadIgnoredCollisions(*pairs, settings);
    if (auto tags = document.find("tags"); tags != document.end()) ReadTags(*tags, settings);
}

const Settings& Current() {
    static Settings settings;
    std::string file = Paths::DataPath() + "/ProjectSettings.json";
    if (settings.file != file) {
        // Set before Read, which opens settings.file. It stays set when reading fails, so a
        // missing file is logged once and not tried again until the path changes.
        settings.file = std::move(file);
        Read(settings);
    }
    return settings;
}

}  // namespace

const std::array<std::string, ProjectSettings::LayerCount>& ProjectSettings::Layers() { return Current().layers; }

const std::vector<std::pair<int, int>>& ProjectSettings::IgnoredLayerCollisions() {
    return Current().ignoredCollisions;
}

const std::vector<std::string>& ProjectSettings::Tags() { return Current().tags; }

}  // namespace engine
