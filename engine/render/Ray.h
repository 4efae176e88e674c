#pragma once
// A half-line from `origin` along `direction` (unit length): what a screen point looks at.
#include "engine/core/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;

    /// The point `distance` units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
