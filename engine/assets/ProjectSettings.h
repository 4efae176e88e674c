#pragma once
// The project's 32 physics layers (index -> name, unnamed slots empty), the pairs of layers that
// never meet and its tags, read from "<data path>/ProjectSettings.json" on first use and again
// whenever the data path changes.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class ProjectSettings {
public:
    static constexpr int LayerCount = 32;
    /// Most tags the settings may define, "Untagged" included; further names are ignored with an
    /// error line. The game defines a handful, and every tag an object carries is looked up in
    /// the list.
    static constexpr size_t MaxTagCount = 1024;

    /// Layer names by number; unnamed slots are empty. LayerMask answers lookups by name.
    static const std::array<std::string, LayerCount>& Layers();
    /// Pairs of layer numbers whose colliders neither touch nor trigger each other; a physics
    /// world starts with every other pair meeting.
    static const std::vector<std::pair<int, int>>& IgnoredLayerCollisions();
    /// The defined tags, "Untagged" first; objects may carry only these.
    static const std::vector<std::string>& Tags();
};

}  // namespace engine
