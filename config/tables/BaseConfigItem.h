#pragma once
// One row of the BaseConfig table: an id and a text value.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "config/tables/TableColumn.h"

class BaseConfigItem {
public:
    int32_t Id = 0;
    std::string Value;

    /// A new item with the same field values.
    std::unique_ptr<BaseConfigItem> Clone() const;

    /// The columns in record order.
    static constexpr auto Columns() {
        return std::tuple{TableColumn{"Id", &BaseConfigItem::Id}, TableColumn{"Value", &BaseConfigItem::Value}};
    }

    bool operator==(const BaseConfigItem&) const = default;
};
