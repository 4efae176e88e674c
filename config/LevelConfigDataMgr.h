#pragma once
// The registry of level records by level id, filled once after the level table has loaded and
// queried by the level model. The records belong to the engine context: each application fills
// its own; tools without one use the process's detached context.
#include <cstdint>
#include <map>

#include "config/LevelConfigData.h"

class LevelConfigDataMgr {
public:
    /// Stores `cfg` under its id, replacing a record with the same id.
    static void AddConfig(LevelConfigData cfg);
    /// The record of level `id`, or null when there is none (no error is logged). It lives until the
    /// registry is next changed; whoever keeps a level's record longer keeps a copy.
    static const LevelConfigData* GetLevelConfig(int32_t id);
    /// Number of registered levels; the level ids are expected to run from 1 to Count.
    static int32_t Count();
    /// Forgets every record, so the registry can be rebuilt from a newly loaded table.
    static void Clear();

private:
    static std::map<int32_t, LevelConfigData>& configDict();
};
