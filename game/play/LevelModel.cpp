#include "game/play/LevelModel.h"

#include <limits>

#include "config/LevelConfigDataMgr.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "game/analytics/GameDataRecorder.h"
#include "game/play/EventDispatch.h"
#include "game/play/MapLoader.h"
#include "game/play/SimpleConfig.h"

namespace {
/// The level StartAt() asked for, kept in the engine context so that it ends with the application.
struct StartLevel {
    int32_t level = 0;
};

int32_t& startLevel() { return engine::EngineContext::Current().Get<StartLevel>().level; }
}  // namespace

LevelModel::LevelModel() { LevelDataInit(); }

void LevelModel::StartAt(int32_t level) { startLevel() = level; }

void LevelModel::LevelDataInit() {
    levelIndex = ReadStoredLevelIndex();
    diamondCount = engine::Prefs::GetInt(LevelDiamondKey, 0);
    const int32_t levelId = GetRealLevelId(levelIndex);
    curLevelConfig.reset();
    if (const LevelConfigData* record = LevelConfigDataMgr::GetLevelConfig(levelId)) curLevelConfig = *record;
    currMapGrid = curLevelConfig ? MapLoader::Instance().GetMapGrid(curLevelConfig->mapRes()) : nullptr;
    if (currMapGrid) return;
    // The level cannot be built; say so once per level number, not on every retry.
    if (loggedBrokenLevel == levelIndex) return;
    loggedBrokenLevel = levelIndex;
    if (!curLevelConfig) {
        engine::Log::Error("Level data missing: no level record for level " + std::to_string(levelIndex) +
                           " (level id " + std::to_string(levelId) + ")");
    } else {
        engine::Log::Error("Level data missing: no map \"" + curLevelConfig->mapRes() + "\" for level " +
                           std::to_string(levelIndex) + " (level id " + std::to_string(levelId) + ")");
    }
}

void LevelModel::LevelStart() {
    if (failLevel && failLevelId == levelIndex) {
        GameDataRecorder::Instance().LevelRestart(levelIndex);
    } else {
        GameDataRecorder::Instance().LevelStart(levelIndex);
    }
    levelProgress = 0;
    bulletCount = curLevelConfig ? curLevelConfig->bullet() : 0;
    const SimpleConfig* config = SimpleConfig::Instance();
    if (!config) {
        // Without the tuning values only cutting the whole lawn wins.
        engine::Log::Error("LevelStart: the scene holds no SimpleConfig; the target is the whole lawn");
        levelTarget = 1.0f;
        return;
    }
    levelTarget = engine::Random::Range(config->LevelPassMin, config->LevelPassMax);
}

void LevelModel::Shot() {
    --bulletCount;
    EventDispatch::LevelShot();
}

void LevelModel::LevelFinish() {
    failLevel = false;
    failLevelId = 0;
    if (levelIndex == std::numeric_limits<int32_t>::max()) {
        engine::Log::Warning("LevelFinish: level " + std::to_string(levelIndex) +
                             " is the highest level number there is; it is played again");
    } else {
        ++levelIndex;
    }
    // The level asked for is won: from here on the store leads again.
    startLevel() = 0;
    engine::Prefs::SetInt(levelIndexKey, levelIndex);
    GameDataRecorder::Instance().LevelVictor();
}

void LevelModel::LevelFailed() {
    failLevel = true;
    failLevelId = levelIndex;
    GameDataRecorder::Instance().LevelFail(levelIndex);
}

int32_t LevelModel::ReadStoredLevelIndex() const {
    if (startLevel() >= 1) return startLevel();
    const int32_t stored = engine::Prefs::GetInt(levelIndexKey, 1);
    if (stored >= 1) return stored;
    // Written back, so the damaged value is reported once and not on every retry.
    engine::Log::Warning("LevelDataInit: the stored level number " + std::to_string(stored) +
                         " is below 1; play goes on from level 1");
    engine::Prefs::SetInt(levelIndexKey, 1);
    return 1;
}

int32_t LevelModel::GetRealLevelId(int32_t index) {
    const int32_t count = LevelConfigDataMgr::Count();
    if (count <= 0) {
        // The usual cause: the game scene was started on its own, without the boot that loads tables.
        engine::Log::Error("GetRealLevelId: there are no level records: the level table is loaded by the boot "
                           "scene, which has not run (start from the boot scene) or found the table empty");
        return 0;
    }
    const int32_t remainder = index % count;
    return remainder == 0 ? count : remainder;
}
