/*
 * Resolves the named layers once, at construction, into the numbers and masks that physics checks
 * use.
 */
#include "game/play/LayerManager.h"

#include "engine/assets/LayerMask.h"

namespace {
// A missing layer keeps number -1 and mask 0, so nothing ever matches it.
void Resolve(std::string_view name, int32_t& layerId, int32_t& layerMask) {
    layerId = engine::LayerMask::NameToLayer(name);
    layerMask = engine::LayerMask::GetMask(name);
}
}  // namespace

LayerManager::LayerManager() {
    Resolve(Layer_Wall, LayerId_Wall, LayerMask_Wall);
    Resolve(Layer_ExitWall, LayerId_ExitWall, LayerMask_ExitWall);
    Resolve(Layer_Door, LayerId_Door, LayerMask_Door);
    Resolve(Layer_Role, LayerId_Role, LayerMask_Role);
    // Combined by OR, so either layer matches; this must follow the lookups above. A missing layer
    // adds 0 and leaves the other's bits as they are.
    LayerMask_Wall_Door = LayerMask_Door | LayerMask_Wall;
    LayrMask_Wall_ExitWall = LayerMask_Wall | LayerMask_ExitWall;
}
