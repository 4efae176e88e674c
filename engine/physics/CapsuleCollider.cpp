/*
 * Packs the capsule's fields into the ColliderShape that the physics world compares and builds
 * from, and hands the same fields by name to a visitor, after those shared by all colliders.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

ColliderShape CapsuleCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Capsule,
            .center = center,
            .radius = radius,
            .height = height,
            .direction = direction};
}

void CapsuleCollider::Fields(FieldVisitor& visitor, CapsuleCollider& collider) {
    BaseFields(visitor, collider);
    visitor.Field("radius", collider.radius);
    visitor.Field("height", collider.height);
    visitor.Field("direction", collider.direction);
}

}  // namespace engine
