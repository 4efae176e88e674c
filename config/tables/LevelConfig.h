#pragma once
// The LevelConfig table: one row per level. LevelConfigMgr loads it at boot and ConfigDataInit
// turns its rows into level records.
#include <string_view>

#include "config/tables/ConfigTable.h"
#include "config/tables/LevelConfigItem.h"

class LevelConfig : public ConfigTable<LevelConfig, LevelConfigItem> {
public:
    static constexpr std::string_view tableName = "LevelConfig";
    static constexpr std::string_view keyColumnName = "Id";

private:
    friend class ConfigTable<LevelConfig, LevelConfigItem>;
    LevelConfig() = default;
};

extern template class ConfigTable<LevelConfig, LevelConfigItem>;
