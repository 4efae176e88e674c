#pragma once
// A ball volume; under a non-uniform scale it grows with the largest axis of the object's scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    /// In local units.
    float radius = 0.5f;

    ColliderShape Shape() const override;

    static void Fields(FieldVisitor& visitor, SphereCollider& collider);
};

}  // namespace engine
