#pragma once
// The Rigidbodies the physics world holds and their library bodies: built from the components'
// fields, switched between kinematic and dynamic, placed from their transforms before a step, and
// writing dynamic bodies' placements and every body's motion back after it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/internal/BodyRecord.h"

namespace engine {

class BulletWorld;
class Rigidbody;

class BodySet {
public:
    explicit BodySet(BulletWorld& bullet) : bullet_(bullet) {}
    /// Takes every body out of the library and unlinks it (the world is going away).
    ~BodySet();
    BodySet(const BodySet&) = delete;
    BodySet& operator=(const BodySet&) = delete;

    /// Links a new record to `rigidbody`; its library body is made at the next Sync.
    void Add(Rigidbody& rigidbody);
    /// Takes the body out of the library, unlinks it and forgets its record; its colliders and
    /// joints must be released first.
    void Remove(BodyRecord& record);

    /// Goes up whenever a body is added or removed: a joint's bodies can change only then.
    uint64_t membershipVersion() const { return membershipVersion_; }

    /// Makes new bodies and brings every body in line with its component: kind, mass, damping,
    /// gravity, placement and the velocities set since the last step.
    void Sync();
    /// Builds again, and adds to the library, the bodies whose parts, groups or links changed.
    void RebuildChanged();

    /// Whether a dynamic body is in the library: only then does a step integrate.
    bool HasDynamicBodies() const;
    /// Hands the forces and velocity changes queued by AddForce to the dynamic bodies, for the
    /// step about to run.
    void ApplyQueuedForces();
    /// Lets the kinematic bodies turn their moves into speeds over `deltaTime` seconds, for steps
    /// that do not integrate: each move is kept, and its speeds worked out only when read.
    void SaveKinematicStates(float deltaTime);
    /// The speeds of a kept move, as the library's own kinematic step works them out.
    static void SpeedsOf(const BodyRecord::Move& move, Vector3& linear, Vector3& angular);
    /// Drops what was queued on kinematic bodies, which forces do not move.
    void ForgetKinematicForces();
    /// Writes the dynamic bodies that moved to their transforms, parents first.
    void WriteBack();
    /// Hands each body its velocities and whether it sleeps, as of the step just run.
    void ReportMotion();

    /// Wakes the dynamic bodies (the ground they may rest on changed).
    void WakeDynamicBodies();
    /// Gives every body the world's gravity again (it changed).
    void ApplyGravity();

private:
    void Create(BodyRecord& record);
    void Place(BodyRecord& record);
    void SetMass(BodyRecord& record);
    void SetKind(BodyRecord& record);
    void ApplyProperties(BodyRecord& record, bool first);
    void RemoveFromWorld(BodyRecord& record);
    void Rebuild(BodyRecord& record);
    void Sync(BodyRecord& record);
    static void ApplyQueuedForces(BodyRecord& record);

    BulletWorld& bullet_;
    std::vector<std::unique_ptr<BodyRecord>> records_;
    uint64_t membershipVersion_ = 1;
};

}  // namespace engine
