#include "config/LevelConfigData.h"

#include <algorithm>

#include "config/ConfigConvert.h"

LevelConfigData::LevelConfigData(const LevelConfigItem& item)
    : id_(item.Id),
      mapRes_(item.MapRes),
      bullet_(item.Bullet),
      doorType_(item.DoorType),
      doorWitdh_(item.DoorWidth) {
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
