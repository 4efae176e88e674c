#pragma once
// A box volume, `size` along the object's local axes, scaled with the object.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    /// Edge lengths in local units.
    Vector3 size = Vector3::one();

    ColliderShape Shape() const override;

    static void Fields(FieldVisitor& visitor, BoxCollider& collider);
};

}  // namespace engine
