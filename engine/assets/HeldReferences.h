#pragma once
// What a tree written for Instantiate keeps in memory instead of in its text: the objects outside
// the written tree that its fields point at, and assets that no resource path names. Both are
// written as {"held": <index>} and read back from the same table, so a clone points at the very
// same targets.
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

struct HeldAsset {
    const std::type_info* type;
    std::shared_ptr<void> asset;
};

struct HeldReferences {
    std::vector<Ref<Object>> objects;
    std::vector<HeldAsset> assets;
};

}  // namespace engine
