/*
 * Keeps the registrations in a function-local static, built on the first call, so the returned
 * reference stays valid between calls.
 */
#include "config/DataInitTab.h"

#include "config/LanguageConfigMgr.h"
#include "config/LevelConfigMgr.h"

const std::vector<DataInitTab::Entry>& DataInitTab::dataInitFuncTab() {
    static const std::vector<Entry> table{{LevelConfigMgr::tableName, &LevelConfigMgr::InitData},
                                          {LanguageConfigMgr::tableName, &LanguageConfigMgr::InitData}};
    return table;
}
