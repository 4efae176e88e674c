#pragma once
// The physics library's world behind the physics components, one per running Application: it
// holds the colliders, bodies and joints, steps once a frame and delivers trigger enters and exits
// after the step. Components hand themselves to it; game code uses Physics and the components
// instead. Each concern is a part of its own (colliders, bodies, joints, trigger reports, ray
// casts); the world puts them in order.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/BodySet.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/ColliderSet.h"
#include "engine/physics/internal/JointSet.h"
#include "engine/physics/internal/RayCaster.h"
#include "engine/physics/internal/TriggerTracker.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;

class PhysicsWorld {
public:
    /// The world of the running Application, made on first use in its context (it then steps in
    /// the Physics stage of every frame and goes with the context); null without one.
    static PhysicsWorld* Current();
    /// As Current, but never makes one.
    static PhysicsWorld* Existing();

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddCollider(Collider& collider);
    /// Reports the collider's exits now and forgets it.
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    /// Pushes moved objects to the library, advances dynamic bodies by `deltaTime` seconds (when
    /// positive), writes their placements back and delivers the trigger exits and enters.
    void Step(float deltaTime);
    /// Applies every pending change, static colliders' fields and layers included.
    void SyncTransforms();

    /// Every hit of the ray, nearest first; only the nearest when `nearestOnly`.
    std::vector<RaycastHit> Raycast(const RayQuery& query, bool nearestOnly);

    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    void SetGround(std::optional<float> y);
    std::optional<float> ground() const;
    void SetGravity(Vector3 gravity);
    Vector3 gravity() const;
    bool queriesHitTriggers = true;

    /// The work handed to the library so far.
    const BulletWorld::Counts& counts() const { return bullet_.counts(); }
    /// Colliders that ray casts have looked at: the broadphase's finds, or their layers' colliders.
    uint64_t rayCandidates() const { return rayCandidates_; }

private:
    friend class EngineContext;
    /// Takes the Physics stage of the running Application.
    PhysicsWorld();
    /// Everything a step does before the library runs, except the scan of static colliders: new
    /// and changed colliders, bodies, the colliders that move with bodies, joints. Cheap: it costs
    /// what changed and what moves.
    void Sync();

    // Declared in the order they are built; each part takes its records out of the library when
    // it goes, and triggers go first, unreported.
    BulletWorld bullet_;
    ColliderSet colliders_{bullet_};
    BodySet bodies_{bullet_};
    JointSet joints_{bullet_};
    TriggerTracker triggers_;
    /// The step's trigger overlaps, kept so that its storage serves every step.
    std::vector<TriggerTracker::Overlap> overlaps_;
    uint64_t rayCandidates_ = 0;
};

}  // namespace engine
