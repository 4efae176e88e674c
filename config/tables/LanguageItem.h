#pragma once
// One row of the Language table: one text in each language for a text id.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "config/tables/TableColumn.h"

class LanguageItem {
public:
    std::string Id;
    std::string ChineseSimplified;
    std::string English;
    std::string Japanese;

    /// A new item with the same field values.
    std::unique_ptr<LanguageItem> Clone() const;

    /// The columns in record order.
    static constexpr auto Columns() {
        return std::tuple{TableColumn{"Id", &LanguageItem::Id},
                          TableColumn{"ChineseSimplified", &LanguageItem::ChineseSimplified},
                          TableColumn{"English", &LanguageItem::English},
                          TableColumn{"Japanese", &LanguageItem::Japanese}};
    }

    bool operator==(const LanguageItem&) const = default;
};
