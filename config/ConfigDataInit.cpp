/*
 * Empties the level registry before refilling it from the parsed rows, so a repeated call leaves
 * no stale levels.
 */
#include "config/ConfigDataInit.h"

#include "config/LevelConfigDataMgr.h"
#include "config/LevelConfigMgr.h"

void ConfigDataInit::InitConfigData() {
    const LevelConfig& table = LevelConfigMgr::GetData();
    LevelConfigDataMgr::Clear();
    for (const LevelConfigItem* row : table.GetRowList()) LevelConfigDataMgr::AddConfig(LevelConfigData(*row));
}
