#pragma once
// A collider's shape placed in the world: the object's scale applied, centred and turned as the
// object is. Physics builds its library shapes from it and answers ray casts against it exactly.
#include <optional>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Transform;

struct Volume {
    struct Hit {
        float distance;
        Vector3 normal;
    };

    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    /// World position of the volume's centre.
    Vector3 position;
    Quaternion rotation;
    /// Box: half the edge lengths, along the rotated axes.
    Vector3 halfExtents;
    /// Sphere and capsule.
    float radius = 0;
    /// Capsule: half the distance between the centres of its two caps.
    float halfHeight = 0;
    /// Capsule: 0, 1 or 2 for the rotated x, y or z axis.
    int axis = 1;

    /// `shape` scaled by the object's lossyScale (a sphere by the largest axis, a capsule's radius
    /// by the larger of the two axes across it) and placed at the object's world placement.
    static Volume Of(const ColliderShape& shape, const Transform& transform);

    /// Where a ray from `origin` along the unit `direction` first enters the volume, within
    /// `maxDistance`. A ray that starts inside the volume (or on its surface leaving it) does not
    /// hit it, so a cast from a point on a wall away from the wall never finds that wall again.
    std::optional<Hit> Raycast(Vector3 origin, Vector3 direction, float maxDistance) const;

    bool operator==(const Volume&) const = default;

private:
    /// Whether the ray certainly passes outside the volume.
    bool MissesBound(Vector3 origin, Vector3 direction) const;
    std::optional<Hit> RaycastBox(Vector3 origin, Vector3 direction) const;
    std::optional<Hit> RaycastCapsule(Vector3 origin, Vector3 direction) const;
};

}  // namespace engine
