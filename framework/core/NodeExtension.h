#pragma once
// Small helpers for scene objects: putting an object back on its parent's origin, and fetching
// a component or adding it when it is missing.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace rkFW {

class NodeExtension {
public:
    NodeExtension() = delete;

    /// Local scale (1, 1, 1), no local rotation, local position (0, 0, 0), in that order.
    static void Reset(engine::GameObject& object);
    /// As above, for the object of this placement node.
    static void Reset(engine::Transform& placement);

    /// The object's component of type T, added first when it has none.
    template <class T>
    static T& CheckComponent(engine::GameObject& object) {
        if (T* found = object.GetComponent<T>()) return *found;
        return *object.AddComponent<T>();
    }
    /// As above, for the object of this placement node.
    template <class T>
    static T& CheckComponent(engine::Transform& placement) {
        return CheckComponent<T>(placement.gameObject());
    }
};

}  // namespace rkFW
