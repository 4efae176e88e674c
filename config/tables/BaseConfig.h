#pragma once
// The BaseConfig table: base settings, one text value per id.
#include <string_view>

#include "config/tables/ConfigTable.h"
#include "config/tables/BaseConfigItem.h"

class BaseConfig : public ConfigTable<BaseConfig, BaseConfigItem> {
public:
    static constexpr std::string_view tableName = "BaseConfig";
    static constexpr std::string_view keyColumnName = "Id";

private:
    friend class ConfigTable<BaseConfig, BaseConfigItem>;
    BaseConfig() = default;
};

extern template class ConfigTable<BaseConfig, BaseConfigItem>;
