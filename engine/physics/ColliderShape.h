#pragma once
// What a collider encloses, in its object's local units before the object's scale is applied.
#include "engine/core/Vector3.h"

namespace engine {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    /// Offset of the volume's centre from the object's origin.
    Vector3 center = Vector3::zero();
    /// Box: edge lengths along the local axes.
    Vector3 size = Vector3::zero();
    /// Sphere and capsule.
    float radius = 0;
    /// Capsule: end-to-end length along its axis, caps included.
    float height = 0;
    /// Capsule: 0, 1 or 2 for the local x, y or z axis.
    int direction = 1;

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
