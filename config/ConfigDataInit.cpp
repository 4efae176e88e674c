#include "config/ConfigDataInit.h"

#include <set>
#include <string_view>

#include "config/LevelConfigDataMgr.h"
#include "config/LevelConfigMgr.h"

void ConfigDataInit::InitConfigData() {
    const LevelConfig& table = LevelConfigMgr::GetData();
    LevelConfigDataMgr::Clear();
    // The key list is in row order and names only stored rows, but repeats a rejected duplicate's
    // key; each stored row counts once.
    std::set<std::string_view> visited;
    for (const std::string& key : table.GetKeyList()) {
        if (!visited.insert(key).second) continue;
        LevelConfigDataMgr::AddConfig(LevelConfigData(*table.GetDataDic().find(key)->second));
    }
}
