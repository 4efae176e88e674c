/*
 * Turns a scene name into live objects: the name is checked, mapped to a path, read whole, parsed
 * and then handed to the object-tree reader. Problems with the name or the data are logged and
 * return false, while a call for a scene that is not active throws.
 */
#include "engine/assets/SceneFiles.h"

#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>

#include "engine/assets/ObjectTreeReader.h"
#include "engine/assets/TextFile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Paths.h"

namespace engine {

void SceneFiles::Install() { SceneManager::SetDefaultBuilder(&SceneFiles::Build); }

bool SceneFiles::Build(const std::string& name, Scene& scene) {
    // The reader is not given `scene`, so a different active scene is a caller's mistake and
    // throws instead of counting as bad data.
    if (&SceneManager::GetActiveScene() != &scene) {
        throw std::logic_error("SceneFiles::Build('" + name + "') needs its scene to be the active scene");
    }
    // The empty test comes first because front() needs at least one character. "../Save" fails on
    // its first character, "a/../b" on its slash.
    if (name.empty() || name.front() == '.' || name.find('/') != std::string::npos) {
        Log::Error("Scene '" + name +
                   "' has no scene file: a scene name may not be empty, contain '/' or start with '.'");
        return false;
    }
    const std::string source = "Scenes/" + name + ".json";
    const std::string path = Paths::DataPath() + "/" + source;
    const TextFile::Contents text = TextFile::Read(path);
    if (!text.bytes) {
        Log::Error("Scene file of '" + name + "' " +
                   (text.missing ? "is missing: " + path : "cannot be read (" + text.reason + "): " + path));
        return false;
    }
    // With exceptions off, malformed JSON gives a discarded value, which the object test below
    // turns away as well.
    const nlohmann::json document = nlohmann::json::parse(*text.bytes, nullptr, false);
    if (!document.is_object()) {
        Log::Error("Scene file of '" + name + "' is not a JSON object: " + path);
        return false;
    }
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) {
        Log::Error("Scene file of '" + name + "' has no \"objects\" list: " + path);
        return false;
    }
    if (auto named = document.find("name"); named != document.end() && *named != name) {
        // Only a text is shown: writing out any other value would recurse as deep as it nests.
        const std::string given = named->is_string() ? named->dump() : "a name that is not a text";
        Log::Warning("Scene file " + path + " gives " + (named->is_string() ? "the name " : "") + given +
                     "; it is loaded as '" + name + "'");
    }
    // The span points into `document`, which outlives the call. An empty list passes too and
    // returns true.
    ObjectTreeReader::Read(std::span(objects->get_ref<const nlohmann::json::array_t&>()), nullptr, source);
    return true;
}

}  // namespace engine
