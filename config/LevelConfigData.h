#pragma once
// One level's record, built from its row of the level table: the map to load, the shots, the
// split door and the groups of map cells that get no grass. Read-only after construction.
//
// How the constructor reads the columns. A value out of range gets one warning naming the level id
// and the column, and is replaced; the row itself is always kept, because a level left out would
// leave a gap in the level ids that the player could never get past.
// - Id, MapRes: taken as they are (the level model reports an id or a map it cannot find).
// - DoorType: 0 or less means no door; more than MaxDoorType becomes MaxDoorType.
// - Bullet: 1 or more. Fewer becomes 1, the fewest shots a level can be played with.
// - DoorWidth: a finite number up to MaxDoorWidth; 0 or less keeps the gate at the size the scene
//   gives it. NaN or an infinity becomes 0 for that reason; a wider gate becomes MaxDoorWidth.
// - Blank: bracketed groups of cell indices, each a whole number of 0 or more. A piece that is not
//   one is left out of its group, rather than read as 0, which would blank map cell 0; a cell
//   with text but no bracketed group blanks nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "config/tables/LevelConfigItem.h"

class LevelConfigData {
public:
    /// Largest `doorType` a level has. Each door line is a mower with a path of its own, fanned out
    /// in pairs 30 degrees apart, so 12 lines (door type 13) already reach all the way round.
    static constexpr int32_t MaxDoorType = 13;
    /// Widest door passage, in cells: wider than any lawn, while keeping the gate's colliders and
    /// panels at sizes the physics and the renderer handle.
    static constexpr float MaxDoorWidth = 100;

    /// Copies the row's fields, checked as the file's opening note says, and parses its `Blank`
    /// cell into sorted groups of cell indices.
    explicit LevelConfigData(const LevelConfigItem& item);

    /// The level id (column `Id`).
    int32_t id() const { return id_; }
    /// Name of the level's map asset in "MapData/" (column `MapRes`).
    const std::string& mapRes() const { return mapRes_; }
    /// Shots the player has in the level, 1 or more (column `Bullet`).
    int32_t bullet() const { return bullet_; }
    /// 0 or less: no split door; n of 1 or more: a door with n - 1 lines (column `DoorType`, at most
    /// MaxDoorType).
    int32_t doorType() const { return doorType_; }
    /// Width of the split door's passage in cells, finite and at most MaxDoorWidth (column `DoorWidth`).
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
