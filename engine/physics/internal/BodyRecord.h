#pragma once
// The physics world's entry for one Rigidbody: its library body, the compound of its solid
// colliders and the fields it was last built from.
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Rigidbody;
class Transform;
struct ColliderRecord;

struct BodyRecord {
    Rigidbody* rigidbody;
    Transform* transform;
    /// The transform's version when the body was last placed from it or wrote it.
    uint64_t version = 0;
    // The Rigidbody's fields as last applied.
    bool kinematic = true;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0;
    bool useGravity = true;

    btCompoundShape compound{false};
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    /// The pose last written to the transform; a body at rest is not written again.
    btTransform written = btTransform::getIdentity();
    /// The compound's children, group or mass changed: the body is built and added again.
    bool rebuild = true;
    std::vector<ColliderRecord*> parts;      // in compound child order
    std::vector<ColliderRecord*> followers;  // trigger colliders moving with the body
    std::vector<BodyRecord*> unlinked;       // bodies it must not collide with (joints), once per joint
    /// A kinematic body's move over the last step that did not integrate, kept for its speeds to
    /// be worked out when they are read (`moveKept`); the library's own speeds are stale then.
    struct Move {
        btTransform from = btTransform::getIdentity();
        btTransform to = btTransform::getIdentity();
        float seconds = 0;
    };
    Move move;
    bool moveKept = false;
    size_t index = 0;                        // in the world's list of bodies

    /// Removes one `item` from one of the lists above.
    template <class T>
    static void EraseOne(std::vector<T*>& list, T* item) {
        auto at = std::find(list.begin(), list.end(), item);
        if (at != list.end()) list.erase(at);
    }
};

}  // namespace engine
