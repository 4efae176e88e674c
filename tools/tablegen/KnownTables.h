#pragma once
// The game's table classes as tablegen sees them: each table's name, key column and the columns
// its reader takes from every record.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/TableColumnInfo.h"

struct KnownTable {
    std::string_view tableName;
    std::string_view keyColumnName;
    std::vector<TableColumnInfo> columns;
};

class KnownTables {
public:
    /// BaseConfig, LevelConfig, Language and MusicData.
    static const std::vector<KnownTable>& All();
    /// The table named exactly `tableName`, if the game has one.
    static const KnownTable* Find(std::string_view tableName);
};
