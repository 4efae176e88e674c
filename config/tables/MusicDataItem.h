#pragma once
// One row of the MusicData table: a music id, its name and three integers.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "config/tables/TableColumn.h"

class MusicDataItem {
public:
    int32_t ID = 0;
    std::string Name;
    int32_t Type = 0;
    int32_t Default = 0;
    int32_t Size = 0;

    /// A new item with the same field values.
    std::unique_ptr<MusicDataItem> Clone() const;

    /// The columns in record order.
    static constexpr auto Columns() {
        return std::tuple{TableColumn{"ID", &MusicDataItem::ID},
                          TableColumn{"Name", &MusicDataItem::Name},
                          TableColumn{"Type", &MusicDataItem::Type},
                          TableColumn{"Default", &MusicDataItem::Default},
                          TableColumn{"Size", &MusicDataItem::Size}};
    }

    bool operator==(const MusicDataItem&) const = default;
};
