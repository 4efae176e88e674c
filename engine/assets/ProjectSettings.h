#pragma once
// The project's 32 physics layers (index -> name, unnamed slots empty) and its tags, read from
// "<data path>/ProjectSettings.json" on first use and again whenever the data path changes.
#include <array>
#include <string>
#include <vector>

namespace engine {

class ProjectSettings {
public:
    static constexpr int LayerCount = 32;

    /// Layer names by number; unnamed slots are empty. LayerMask answers lookups by name.
    static const std::array<std::string, LayerCount>& Layers();
    /// The defined tags, "Untagged" first; objects may carry only these.
    static const std::vector<std::string>& Tags();
};

}  // namespace engine
