#pragma once
// One level's record, built from its row of the level table: the map to load, the shots, the
// split door and the groups of map cells that get no grass. Read-only after construction.
#include <cstdint>
#include <string>
#include <vector>

#include "config/tables/LevelConfigItem.h"

class LevelConfigData {
public:
    /// Largest `doorType` a level has. Each door line is a mower with a path of its own, fanned out
    /// in pairs 30 degrees apart, so 12 lines (door type 13) already reach all the way round; a
    /// larger value in the table is taken as this one, with an error line.
    static constexpr int32_t MaxDoorType = 13;

    /// Copies the row's fields (bounding the door type) and parses its `Blank` cell into sorted
    /// groups of cell indices.
    explicit LevelConfigData(const LevelConfigItem& item);

    /// The level id (column `Id`).
    int32_t id() const { return id_; }
    /// Name of the level's map asset in "MapData/" (column `MapRes`).
    const std::string& mapRes() const { return mapRes_; }
    /// Shots the player has in the level (column `Bullet`).
    int32_t bullet() const { return bullet_; }
    /// 0 or less: no split door; n of 1 or more: a door with n - 1 lines (column `DoorType`, at most
    /// MaxDoorType).
    int32_t doorType() const { return doorType_; }
    /// Width of the split door's passage in cells (column `DoorWidth`).
    float doorWitdh() const { return doorWitdh_; }
    /// Groups of grass-free cell indices, each sorted ascending, in the order of the `Blank` cell.
    const std::vector<std::vector<int32_t>>& blankList() const { return blankList_; }

    /// Whether the level shows the split door (doorType 1 or more).
    bool HasSplitDoor() const { return doorType_ >= 1; }
    /// The count the split door is set up with, doorType - 1; 0 for a level without a door.
    int32_t SplitDoorCount() const { return HasSplitDoor() ? doorType_ - 1 : 0; }

    /// Every grass-free cell index once, ascending: the union of all groups of blankList.
    std::vector<int32_t> GetBlankList() const;

private:
    int32_t id_;
    std::string mapRes_;
    int32_t bullet_;
    int32_t doorType_;
    float doorWitdh_;
    std::vector<std::vector<int32_t>> blankList_;
};
