#pragma once
// What a replay must match of the session it replays, written as a recording's header: the seed,
// the level and stored progress the session started from (and the random state, for a recording
// that starts at a level the session reached), the screen size, and the build and level data it
// ran on.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Random.h"

#include <nlohmann/json.hpp>

struct ReplayHeader {
    /// The stored integers and texts (Prefs) the session started from.
    using Progress = std::map<std::string, std::variant<int32_t, std::string>>;

    std::string version;
    /// LevelDataHash() of the data the session played.
    std::string levelData;
    uint32_t seed = 0;
    /// The level number the session started at: the stored one, or the one --level asked for.
    int32_t level = 1;
    Progress progress;
    int width = 0;
    int height = 0;
    /// The random stream's state when the recorded level began, for a recording that starts at a
    /// level the session came to (a seed cannot say that state); given to that level when a replay
    /// begins it. None when the recording starts with its session (and in recordings made before
    /// there was this field): the seed starts the stream.
    std::optional<engine::Random::State> random;

    /// The header of a session starting now with `seed` on a `width` x `height` screen, on this
    /// build, its level data and the store's current progress, at `startLevel` (0: the stored one).
    static ReplayHeader OfThisRun(uint32_t seed, int width, int height, int32_t startLevel);
    /// This header for a recording that starts now, at the beginning of level `level`: the store's
    /// current progress and the random stream's current state.
    ReplayHeader AtLevelBegin(int32_t level) const;
    /// The build's version (taken when the build was configured).
    static std::string BuildVersion();
    /// A hash of the packaged level data (level table and maps), as 16 hex digits.
    static std::string LevelDataHash();

    nlohmann::json ToJson() const;
    /// Reads a header written by ToJson; none with `problem` set when a field is missing or wrong.
    static std::optional<ReplayHeader> FromJson(const nlohmann::json& json, std::string& problem);

    /// What differs between the build and level data of the recording and this run's, as one text
    /// ("build A here B; level data C here D"); empty when both match.
    std::string DifferencesFromThisBuild() const;
    /// Stores the recorded progress in the open store.
    void RestoreProgress() const;
    /// The level a replay must ask for (as --level does) to start where the session started; 0
    /// when that is the level the recorded progress holds.
    int32_t LevelToStartAt() const;
};
