#pragma once
// The state of the level being played and the player's progress through the levels: the stored
// level number, the current level's record and map, shots left, cut share and target. Maps the
// ever-growing level number onto the finite level table.
#include <cstdint>
#include <optional>
#include <string>

#include "config/LevelConfigData.h"
#include "framework/core/Singleton.h"

struct BitmapMapGrid;

class LevelModel : public rkFW::Singleton<LevelModel> {
public:
    /// Runs LevelDataInit(); the first access must come after the tables and maps are loaded.
    LevelModel();

    /// Reads the stored level number and diamonds and looks up the current level's record and
    /// map. A stored level number below 1 is logged, replaced in the store by 1 and played as 1.
    /// A level number whose record or map is missing leaves both null (logged once per level and
    /// name); the level controller then builds nothing.
    void LevelDataInit();
    /// Begins play of the current level: reports the start (or replay), resets shots and progress
    /// and draws a new target.
    void LevelStart();
    /// Spends one shot and raises "LevelShotStartEvent".
    void Shot();
    /// Records a won level: the stored level number goes up by one (the highest int32 level number
    /// stays, with a warning) and the level time is sent.
    void LevelFinish();
    /// Records a lost or abandoned level, so that its next start is reported as a replay.
    void LevelFailed();

    /// The player's level number, from 1; persisted under levelIndexKey.
    int32_t LevelIndex() const { return levelIndex; }
    /// The player's diamonds (read only; nothing in the game changes them).
    int32_t diamond() const { return diamondCount; }
    /// Shots left in the current level.
    int32_t bullet() const { return bulletCount; }
    /// Share of grass cut after the last completed shot, 0 to 1.
    float LevelProgress() const { return levelProgress; }
    void SetLevelProgress(float value) { levelProgress = value; }
    /// Share that must be cut to win, drawn at each LevelStart().
    float LevelTarget() const { return levelTarget; }
    /// Record of the current level, or null when the level table has no row for it. The model's
    /// own copy, taken by LevelDataInit(): a reload of the level registry leaves it as it was.
    const LevelConfigData* CurLevelConfig() const { return curLevelConfig ? &*curLevelConfig : nullptr; }
    /// Map of the current level, or null when its record or map asset is missing.
    const BitmapMapGrid* CurrMapGrid() const { return currMapGrid; }
    /// The last level played was lost or abandoned, at level number FailLevelId().
    bool isFailLevel() const { return failLevel; }
    int32_t FailLevelId() const { return failLevelId; }

    /// Plays level number `level` (1 or more) from the next LevelDataInit() on instead of the stored
    /// one, without storing it: the store changes only when that level is won, to the level after
    /// it. Set before the boot scene loads (the executable's --level).
    static void StartAt(int32_t level);

    /// The table id that level number `index` plays: 1..count, then from 1 again. Logs and
    /// returns 0 when the table holds no level.
    static int32_t GetRealLevelId(int32_t index);

    const std::string levelIndexKey = "Level_Index_Key";
    const std::string LevelDiamondKey = "Level_Diamond_Key";

private:
    /// The level asked for by StartAt() until it is won, else the stored level number (1 when none
    /// or one below 1 is stored).
    int32_t ReadStoredLevelIndex() const;

    int32_t levelIndex = 1;
    int32_t diamondCount = 0;
    int32_t bulletCount = 0;
    float levelProgress = 0;
    float levelTarget = 0;
    std::optional<LevelConfigData> curLevelConfig;
    const BitmapMapGrid* currMapGrid = nullptr;
    bool failLevel = false;
    int32_t failLevelId = 0;
    // The last level number whose missing data was logged, so a broken level logs once.
    int32_t loggedBrokenLevel = 0;
};
