#pragma once
// Where a ray cast met a collider.
#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    /// Unit normal of the surface at `point`, facing the ray's origin side.
    Vector3 normal;
    /// From the ray's origin to `point`.
    float distance = 0;
    Collider* collider = nullptr;
    /// The body the collider moves with, or null.
    Rigidbody* rigidbody = nullptr;
    /// The body's transform when there is a body, otherwise the collider's.
    Transform* transform = nullptr;
};

}  // namespace engine
