/*
 * Captures what a run started from, carries it through JSON and applies it to a later run.
 * OfThisRun takes the snapshot at the start, AtLevelBegin refreshes the parts that change during
 * play, and ToJson and FromJson are a pair that must agree on field names and types. On the
 * replaying side DifferencesFromThisBuild compares, RestoreProgress fills the store and
 * LevelToStartAt picks the level. Progress is read from and written to engine::Prefs, so the store
 * must be open for those steps.
 */
#include "app/ReplayHeader.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/TextFile.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"

namespace {

// The level model's store key of the player's level number.
constexpr const char* LevelIndexKey = "Level_Index_Key";

/// FNV-1a, 64 bits: enough to tell two sets of level data apart, with no library behind it.
void Hash(uint64_t& hash, std::string_view bytes) {
    for (const char byte : bytes) {
        hash ^= static_cast<uint8_t>(byte);
        hash *= 0x100000001B3ull;
    }
}

bool IsWholeNumber(const nlohmann::json& number, int64_t min, int64_t max, int64_t& value) {
    if (!number.is_number_integer()) return false;
    // Tested as unsigned before the conversion below: 18446744073709551615 would turn into -1 as
    // an int64_t and pass wherever `min` is negative. The cast of `max` relies on it not being
    // negative.
    if (number.is_number_unsigned() && number.get<uint64_t>() > static_cast<uint64_t>(max)) return false;
    value = number.get<int64_t>();
    return value >= min && value <= max;
}

bool ReadWholeNumber(const nlohmann::json& json, const char* key, int64_t min, int64_t max, int64_t& value) {
    auto found = json.find(key);
    return found != json.end() && IsWholeNumber(*found, min, max, value);
}

}  // namespace

ReplayHeader ReplayHeader::OfThisRun(uint32_t seed, int width, int height, int32_t startLevel) {
    ReplayHeader header{.version = BuildVersion(),
                        .levelData = LevelDataHash(),
                        .seed = seed,
                        .level = startLevel > 0 ? startLevel : engine::Prefs::GetInt(LevelIndexKey, 1),
                        .progress = engine::Prefs::Entries(),
                        .width = width,
                        .height = height,
                        .random = std::nullopt};
    return header;
}

ReplayHeader ReplayHeader::AtLevelBegin(int32_t level) const {
    // Seed, screen, version and level data stay those of the session; the random state recorded
    // here says where the stream has got to, which the seed alone cannot.
    ReplayHeader header = *this;
    header.level = level;
    header.progress = engine::Prefs::Entries();
    header.random = engine::Random::GetState();
    return header;
}

std::string ReplayHeader::BuildVersion() { return LAWNSHOT_BUILD_VERSION; }

std::string ReplayHeader::LevelDataHash() {
    const std::filesystem::path data = engine::Paths::DataPath();
    std::vector<std::filesystem::path> files{data / "StreamingAssets/Config/LevelConfig.bytes"};
    std::error_code error;
    // With an error code given, a MapData folder that cannot be opened yields no entries instead
    // of an exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "Resources/MapData", error))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified and the hash depends on order, so the maps are sorted. The
    // level table stays first, outside the sort.
    std::sort(files.begin() + 1, files.end());
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const std::filesystem::path& file : files) {
        // The name counts too: the same maps under other names are other level data.
        Hash(hash, file.lexically_relative(data).generic_string());
        // A file that yields no bytes still counts by its name.
        Hash(hash, engine::TextFile::Read(file.string()).bytes.value_or(""));
    }
    return fmt::format("{:016x}", hash);
}

nlohmann::json ReplayHeader::ToJson() const {
    nlohmann::json stored = nlohmann::json::object();
    // Each value keeps its own JSON type, number or text, which is how FromJson tells the two
    // apart again.
    for (const auto& [key, value] : progress)
        std::visit([&, &key = key](const auto& held) { stored[key] = held; }, value);
    nlohmann::json json{{"version", version}, {"levelData", levelData}, {"seed", seed},  {"level", level},
                        {"progress", stored}, {"width", width},         {"height", height}};
    if (random) json["random"] = *random;
    return json;
}

std::optional<ReplayHeader> ReplayHeader::FromJson(const nlohmann::json& json, std::string& problem) {
    ReplayHeader header;
    // Numbers are read into 64-bit locals and narrowed at the end, once their ranges have been
    // checked.
    int64_t seed = 0, level = 0, width = 0, height = 0;
    if (!json.contains("version") || !json["version"].is_string() || !json.contains("levelData") ||
        !json["levelData"].is_string()) {
        problem = "the recording header needs \"version\" and \"levelData\" texts";
        return std::nullopt;
    }
    if (!ReadWholeNumber(json, "seed", 0, std::numeric_limits<uint32_t>::max(), seed) ||
        !ReadWholeNumber(json, "level", 1, std::numeric_limits<int32_t>::max(), level) ||
        !ReadWholeNumber(json, "width", 1, 16384, width) || !ReadWholeNumber(json, "height", 1, 16384, height)) {
        problem = "the recording header needs whole numbers \"seed\", \"level\" (from 1), \"width\" and \"height\" "
                  "(from 1 to 16384)";
        return std::nullopt;
    }
    auto stored = json.find("progress");
    if (stored == json.end() || !stored->is_object()) {
        problem = "the recording header needs \"progress\", an object of stored values";
        return std::nullopt;
    }
    for (const auto& [key, value] : stored->items()) {
        int64_t integer = 0;
        // A text stays a text even if it looks like a number: "5" is stored as a string, 5 as an
        // integer. Fractions, booleans and nested values are refused.
        if (value.is_string()) {
            header.progress.emplace(key, value.get<std::string>());
        } else if (ReadWholeNumber(*stored, key.c_str(), std::numeric_limits<int32_t>::min(),
                                   std::numeric_limits<int32_t>::max(), integer)) {
            header.progress.emplace(key, static_cast<int32_t>(integer));
        } else {
            problem = "the stored value \"" + key + "\" must be a text or a 32-bit whole number";
            return std::nullopt;
        }
    }
    // A missing "random" is accepted, but one that is present must be complete: the loop stops at
    // the first bad word and the whole header is refused.
    if (auto stream = json.find("random"); stream != json.end()) {
        engine::Random::State state{};
        bool whole = stream->is_array() && stream->size() == state.size();
        for (size_t word = 0; whole && word < state.size(); ++word) {
            int64_t value = 0;
            whole = IsWholeNumber((*stream)[word], 0, std::numeric_limits<uint32_t>::max(), value);
            state[word] = static_cast<uint32_t>(value);
        }
        if (!whole) {
            problem = "the recording header's \"random\" must be four whole numbers from 0 to 4294967295";
            return std::nullopt;
        }
        header.random = state;
    }
    header.version = json["version"].get<std::string>();
    header.levelData = json["levelData"].get<std::string>();
    header.seed = static_cast<uint32_t>(seed);
    header.level = static_cast<int32_t>(level);
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    return header;
}

// Gives, for example, "build A (here B); level data C (here D)", leaving out a part that matches.
// Each call hashes the level data files anew.
std::string ReplayHeader::DifferencesFromThisBuild() const {
    std::string differences;
    auto add = [&](const std::string& what, const std::string& recorded, const std::string& here) {
        if (recorded == here) return;
        if (!differences.empty()) differences += "; ";
        differences += what + " " + recorded + " (here " + here + ")";
    };
    add("build", version, BuildVersion());
    add("level data", levelData, LevelDataHash());
    return differences;
}

void ReplayHeader::RestoreProgress() const {
    // Only sets the recorded keys; others already in the store remain, so an exact restore needs
    // an empty store.
    for (const auto& [key, value] : progress) {
        if (const auto* integer = std::get_if<int32_t>(&value))
            engine::Prefs::SetInt(key, *integer);
        else
            engine::Prefs::SetString(key, std::get<std::string>(value));
    }
}

int32_t ReplayHeader::LevelToStartAt() const {
    // The default of 1 matches the one OfThisRun uses when no level is stored. With 7 stored, a
    // session at level 7 gives 0, while one started at level 3 gives 3.
    int32_t stored = 1;
    if (auto found = progress.find(LevelIndexKey); found != progress.end()) {
        if (const auto* integer = std::get_if<int32_t>(&found->second)) stored = *integer;
    }
    return level == stored ? 0 : level;
}
