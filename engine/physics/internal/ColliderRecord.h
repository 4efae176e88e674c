#pragma once
// The physics world's entry for one Collider: what it was built from and how it sits in the
// physics library.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/internal/Volume.h"

namespace engine {

class Collider;
class Transform;
struct BodyRecord;

struct ColliderRecord {
    enum class Role {
        Unplaced,  // not in the library yet (or taken out to be placed again)
        Static,    // its own static object
        Follower,  // a trigger with its own kinematic object, placed from its transform
        Part,      // a solid collider: a child shape of its body's compound
    };

    Collider* collider;
    Transform* transform;
    Role role = Role::Unplaced;
    BodyRecord* owner = nullptr;
    // As the collider was when its library side was last built.
    int layer = 0;
    bool isTrigger = false;
    Volume volume;
    /// The transform's version when the volume was last placed.
    uint64_t version = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Static and Follower
    /// Static: the first of the links to the objects it has broadphase pairs with, in the
    /// PairLedger's pool; -1 for none.
    int firstPartner = -1;
    // Part: the volume's pose in its body's frame.
    Vector3 offsetPosition;
    Quaternion offsetRotation;
    size_t index = 0;             // in the world's list of colliders
    size_t slot = 0;              // in the list of statics (Static) or of movers (Follower, Part)
    size_t queueSlot = SIZE_MAX;  // in the queue of colliders to build, when waiting there
    size_t layerSlot = 0;         // in the list of placed colliders on its layer
};

}  // namespace engine
