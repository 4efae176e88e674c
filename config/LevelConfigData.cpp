#include "config/LevelConfigData.h"

#include <algorithm>

#include "config/ConfigConvert.h"
#include "engine/core/Log.h"

LevelConfigData::LevelConfigData(const LevelConfigItem& item)
    : id_(item.Id),
      mapRes_(item.MapRes),
      bullet_(item.Bullet),
      doorType_(std::min(item.DoorType, MaxDoorType)),
      doorWitdh_(item.DoorWidth) {
    if (item.DoorType > MaxDoorType) {
        engine::Log::Error("LevelConfig: level " + std::to_string(id_) + " has the door type " +
                           std::to_string(item.DoorType) + ", more than the largest, " + std::to_string(MaxDoorType) +
                           "; its door has " + std::to_string(MaxDoorType - 1) + " lines");
    }
    for (std::vector<int32_t>& group : ConfigConvert::ConvertToMultiDimensionalIntArray(item.Blank)) {
        std::sort(group.begin(), group.end());
        blankList_.push_back(std::move(group));
    }
}

std::vector<int32_t> LevelConfigData::GetBlankList() const {
    std::vector<int32_t> cells;
    for (const std::vector<int32_t>& group : blankList_) cells.insert(cells.end(), group.begin(), group.end());
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}
