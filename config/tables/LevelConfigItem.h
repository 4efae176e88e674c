#pragma once
// One row of the LevelConfig table: one level's map, shots, split door and grass-free cells.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "config/tables/TableColumn.h"

class LevelConfigItem {
public:
    int32_t Id = 0;
    std::string MapRes;
    std::string Blank;
    int32_t Bullet = 0;
    int32_t DoorType = 0;
    float DoorWidth = 0;

    /// A new item with the same field values.
    std::unique_ptr<LevelConfigItem> Clone() const;

    /// The columns in record order.
    static constexpr auto Columns() {
        return std::tuple{TableColumn{"Id", &LevelConfigItem::Id},
                          TableColumn{"MapRes", &LevelConfigItem::MapRes},
                          TableColumn{"Blank", &LevelConfigItem::Blank},
                          TableColumn{"Bullet", &LevelConfigItem::Bullet},
                          TableColumn{"DoorType", &LevelConfigItem::DoorType},
                          TableColumn{"DoorWidth", &LevelConfigItem::DoorWidth}};
    }

    bool operator==(const LevelConfigItem&) const = default;
};
