#pragma once
// Writes a live object tree in the object-tree format that ObjectTreeReader builds from (scene
// files, prefabs and Instantiate share it).
#include <nlohmann/json.hpp>

#include "engine/assets/HeldReferences.h"

namespace engine {

class GameObject;

class ObjectTreeWriter {
public:
    /// `root` and everything under it: name, id (on objects that fields refer to), tag, layer,
    /// active flag, local placement, registered components with their serialised fields, children.
    /// References to objects outside the tree and assets without a resource path go to `held` when
    /// given (Instantiate); otherwise they are written as null, with a warning, as are unregistered
    /// components.
    static nlohmann::json Write(GameObject& root, HeldReferences* held = nullptr);
};

}  // namespace engine
