#pragma once
// The Language table: localised texts by text id. Its column names are language names, the
// shape LanguageManager.SetConfig reads.
#include <string_view>

#include "config/tables/ConfigTable.h"
#include "config/tables/LanguageItem.h"

class Language : public ConfigTable<Language, LanguageItem> {
public:
    static constexpr std::string_view tableName = "Language";
    static constexpr std::string_view keyColumnName = "Id";

private:
    friend class ConfigTable<Language, LanguageItem>;
    Language() = default;
};

extern template class ConfigTable<Language, LanguageItem>;
