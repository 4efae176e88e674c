#pragma once
// The Bullet world behind the physics components, one per running Application: it holds the
// colliders, bodies and joints, steps once a frame and delivers trigger enters and exits after the
// step. Components hand themselves to it; game code uses Physics and the components instead.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;

class PhysicsWorld {
public:
    /// The world of the running Application, made on first use (it then steps in the Physics
    /// phase of every frame and goes away when the Application shuts down); null without one.
    static PhysicsWorld* Current();
    /// As Current, but never makes one.
    static PhysicsWorld* Existing();

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddCollider(Collider& collider);
    /// Reports the collider's exits now and forgets it.
    void RemoveCollider(Collider& collider);
    /// The collider's fields or layer changed; it is rebuilt before the next step or cast.
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);

    /// Pushes moved objects to Bullet, advances dynamic bodies by `deltaTime` seconds (when
    /// positive), writes their placements back and delivers the trigger exits and enters.
    void Step(float deltaTime);
    /// Applies every pending change, static colliders' fields and layers included.
    void SyncTransforms();

    struct RayQuery {
        Vector3 origin;
        Vector3 direction;
        float maxDistance = 0;
        int32_t layerMask = -1;
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    };
    /// Every hit of the ray, nearest first; only the nearest when `nearestOnly`.
    std::vector<RaycastHit> Raycast(const RayQuery& query, bool nearestOnly);

    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    void SetGround(std::optional<float> y);
    std::optional<float> ground() const;
    void SetGravity(Vector3 gravity);
    Vector3 gravity() const;
    bool queriesHitTriggers = true;

private:
    PhysicsWorld();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
