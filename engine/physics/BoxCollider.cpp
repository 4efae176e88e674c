/*
 * Builds a box's shape description and presents its fields to a visitor.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/FieldVisitor.h"

namespace engine {

ColliderShape BoxCollider::Shape() const {
    // Full edge lengths, not half extents; the object's scale is not applied here.
    return {.kind = ColliderShape::Kind::Box, .center = center, .size = size};
}

void BoxCollider::Fields(FieldVisitor& visitor, BoxCollider& collider) {
    BaseFields(visitor, collider);
    visitor.Field("size", collider.size);
}

}  // namespace engine
