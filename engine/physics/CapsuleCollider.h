#pragma once
// A capsule volume (a cylinder with half-ball caps) along one local axis: the shape of ragdoll limbs.
#include <cstdint>

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    /// In local units; scaled by the larger of the object's two scale axes across the capsule.
    float radius = 0.5f;
    /// End-to-end length along the axis, caps included, in local units; never less than 2 radii.
    float height = 2;
    /// The axis: 0 for local x, 1 for y, 2 for z (other values are logged and read as y).
    int32_t direction = 1;

    ColliderShape Shape() const override;

    static void Fields(FieldVisitor& visitor, CapsuleCollider& collider);
};

}  // namespace engine
