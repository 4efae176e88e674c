/*
 * Hands out the ball's centre and radius as set, unscaled, and visits the base fields before its
 * own radius.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

ColliderShape SphereCollider::Shape() const {
    return {.kind = ColliderShape::Kind::Sphere, .center = center, .radius = radius};
}

void SphereCollider::Fields(FieldVisitor& visitor, SphereCollider& collider) {
    BaseFields(visitor, collider);
    visitor.Field("radius", collider.radius);
}

}  // namespace engine
