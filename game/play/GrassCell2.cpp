/*
 * Attaches a GrassItem to each tuft of a cell and counts the cut ones by asking the tufts afresh
 * at each call, so no running tally has to be kept in step.
 */
#include "game/play/GrassCell2.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/play/GrassItem.h"

void GrassCell2::SetData(int32_t cellIndex) {
    cellIndex_ = cellIndex;
    SetGrass();
}

void GrassCell2::SetGrass() {
    grassItems.clear();
    for (const auto& child : transform().children()) grassItems.push_back(child->AddComponent<GrassItem>());
}

int32_t GrassCell2::GetCutedCount() const {
    return static_cast<int32_t>(
        std::count_if(grassItems.begin(), grassItems.end(), [](const auto& item) { return item->isCuted(); }));
}
