/*
 * Builds one list of table descriptions from the static members of the game's table classes and
 * looks entries up by exact name, so columns are declared in those classes and not repeated here.
 */
#include "tablegen/KnownTables.h"

#include <algorithm>

#include "config/tables/BaseConfig.h"
#include "config/tables/Language.h"
#include "config/tables/LevelConfig.h"
#include "config/tables/MusicData.h"

namespace {

template <class Table>
KnownTable Describe() {
    return {Table::tableName, Table::keyColumnName, Table::Schema()};
}

}  // namespace

const std::vector<KnownTable>& KnownTables::All() {
    // Built on the first call and kept until the program ends, so pointers returned by Find stay
    // valid.
    static const std::vector<KnownTable> tables{Describe<BaseConfig>(), Describe<LevelConfig>(),
                                                Describe<Language>(), Describe<MusicData>()};
    return tables;
}

const KnownTable* KnownTables::Find(std::string_view tableName) {
    const auto& tables = All();
    auto found = std::find_if(tables.begin(), tables.end(),
                              [&](const KnownTable& table) { return table.tableName == tableName; });
    return found == tables.end() ? nullptr : &*found;
}
