/*
 * Translates between layer names and numbers by searching the project's layer list, and combines
 * names into a bit mask.
 */
#include "engine/assets/LayerMask.h"

#include "engine/assets/ProjectSettings.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty names, so an empty name would match the first of them.
    if (name.empty()) return -1;
    const auto& layers = ProjectSettings::Layers();
    for (int i = 0; i < ProjectSettings::LayerCount; ++i)
        if (layers[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string unnamed;
    if (layer < 0 || layer >= ProjectSettings::LayerCount) return unnamed;
    return ProjectSettings::Layers()[static_cast<size_t>(layer)];
}

int32_t LayerMask::MaskOf(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // The shift is unsigned so that layer 31 can set the top bit.
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int32_t>(mask);
}

}  // namespace engine
