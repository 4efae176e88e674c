/*
 * Ties the shared table code to its item type, table name and key column.
 */
#pragma once
// The MusicData table: music entries by id.
#include <string_view>

#include "config/tables/ConfigTable.h"
#include "config/tables/MusicDataItem.h"

class MusicData : public ConfigTable<MusicData, MusicDataItem> {
public:
    static constexpr std::string_view tableName = "MusicData";
    // Compared exactly, so its case must match the item's column name.
    static constexpr std::string_view keyColumnName = "ID";

private:
    friend class ConfigTable<MusicData, MusicDataItem>;
    MusicData() = default;
};

extern template class ConfigTable<MusicData, MusicDataItem>;
