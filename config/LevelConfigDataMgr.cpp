/*
 * Keeps the records in a map owned by the current engine context, so each call sees only that
 * context's levels.
 */
#include "config/LevelConfigDataMgr.h"

#include <utility>

#include "engine/core/EngineContext.h"

namespace {

/// The records of one engine context: an application's, or the detached one of tools.
struct Levels {
    std::map<int32_t, LevelConfigData> byId;
};

}  // namespace

void LevelConfigDataMgr::AddConfig(LevelConfigData cfg) {
    int32_t id = cfg.id();
    configDict().insert_or_assign(id, std::move(cfg));
}

const LevelConfigData* LevelConfigDataMgr::GetLevelConfig(int32_t id) {
    auto found = configDict().find(id);
    // Adding other ids leaves this pointer valid, since map nodes do not move; adding the same id
    // overwrites the record behind it.
    return found == configDict().end() ? nullptr : &found->second;
}

int32_t LevelConfigDataMgr::Count() { return static_cast<int32_t>(configDict().size()); }

void LevelConfigDataMgr::Clear() { configDict().clear(); }

std::map<int32_t, LevelConfigData>& LevelConfigDataMgr::configDict() {
    return engine::EngineContext::Current().Get<Levels>().byId;
}
