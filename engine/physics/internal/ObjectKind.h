#pragma once
// What a library object stands for, kept in its user index; its user pointer then holds the record
// of that kind (ColliderRecord, BodyRecord, nothing for the ground).
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

enum class ObjectKind {
    /// A static collider, or a trigger following a body.
    Collider = 1,
    /// A Rigidbody with its solid colliders as the children of its compound shape.
    Body = 2,
    /// The ground plane.
    Ground = 3,
};

inline ObjectKind KindOf(const btCollisionObject& object) { return static_cast<ObjectKind>(object.getUserIndex()); }

inline void Tag(btCollisionObject& object, ObjectKind kind, void* record) {
    object.setUserIndex(static_cast<int>(kind));
    object.setUserPointer(record);
}

}  // namespace engine
