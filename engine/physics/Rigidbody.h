#pragma once
// Makes its object (and the colliders on it and its children) a body. A dynamic body is moved by
// gravity, forces and contacts, and drives its object's transform after each physics step; a
// kinematic body follows its transform and pushes dynamic bodies out of its way. `isKinematic`
// may be switched at any time.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class FieldVisitor;
struct BodyRecord;
struct PhysicsKey;

class Rigidbody final : public Behaviour {
public:
    ~Rigidbody() override;

    /// Kilograms; values below 1e-7 are raised to it.
    float mass = 1;
    /// Share of the velocity lost per second, 0..1.
    float drag = 0;
    /// Share of the angular velocity lost per second, 0..1.
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    /// World units per second, as of the last physics step (or as set since).
    Vector3 velocity() const;
    /// Takes effect at the next physics step; ignored while kinematic.
    void SetVelocity(Vector3 velocity);
    /// Radians per second about each world axis, as of the last physics step (or as set since).
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);
    /// Queues a push for the next physics step (see ForceMode); ignored while kinematic.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// True when the last step found the body at rest and put it to sleep.
    bool IsSleeping() const { return sleeping_; }

    /// Hands the body to the physics world; its colliders join it at the next step.
    void OnEnable() override;
    /// Takes the body out of the world; its colliders become static (or join an outer body).
    void OnDisable() override;

    static void Fields(FieldVisitor& visitor, Rigidbody& body);

    /// Velocities given to SetVelocity and SetAngularVelocity since the physics world last took them.
    struct PendingVelocities {
        std::optional<Vector3> linear;
        std::optional<Vector3> angular;
    };
    /// Pushes queued by AddForce since the physics world last took them, by mode.
    struct QueuedForces {
        Vector3 force;
        Vector3 acceleration;
        Vector3 impulse;
        Vector3 velocityChange;
    };

    // The physics world's side: only physics sources can make a PhysicsKey.
    /// The world's record of the body while the world holds it, else null.
    BodyRecord* record(const PhysicsKey&) const { return record_; }
    void SetRecord(const PhysicsKey&, BodyRecord* record);
    /// Hands over and clears the velocities set since the last call.
    PendingVelocities TakePendingVelocities(const PhysicsKey&);
    /// Hands over and clears the pushes queued since the last call.
    QueuedForces TakeQueuedForces(const PhysicsKey&);
    /// The motion as the world's last step (or a switch of isKinematic) left it.
    void ReportMotion(const PhysicsKey&, Vector3 velocity, Vector3 angularVelocity, bool sleeping);
    /// As ReportMotion, for a kinematic body whose speeds are those of the move its record keeps:
    /// worked out when first read, as few are.
    void ReportKeptMove(const PhysicsKey&, bool sleeping);

private:
    /// Works out the speeds of a kept move, once.
    void SettleMove() const;

    BodyRecord* record_ = nullptr;
    mutable Vector3 velocity_;
    mutable Vector3 angularVelocity_;
    mutable bool moveOwed_ = false;
    PendingVelocities pending_;
    QueuedForces queued_;
    bool sleeping_ = false;
};

}  // namespace engine
