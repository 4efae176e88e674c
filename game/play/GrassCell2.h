#pragma once
// One grass cell of a level: the group of tufts cloned for one map cell, and how many are cut.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GrassItem;

class GrassCell2 : public engine::Behaviour {
public:
    /// Sets the cell index and gives every child of the cell a GrassItem, in child order.
    void SetData(int32_t cellIndex);
    /// The number of this cell's tufts that are cut.
    int32_t GetCutedCount() const;
    /// The number of tufts.
    int32_t count() const { return static_cast<int32_t>(grassItems.size()); }
    /// The cell's index in the map's grid.
    int32_t index() const { return cellIndex_; }
    const std::vector<engine::Ref<GrassItem>>& GrassItems() const { return grassItems; }

private:
    int32_t cellIndex_ = 0;
    std::vector<engine::Ref<GrassItem>> grassItems;

    void SetGrass();
};
