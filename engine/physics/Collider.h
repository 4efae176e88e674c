#pragma once
// Base of the physics volumes (box, sphere, capsule). A collider with no Rigidbody on its object or
// an ancestor is static; otherwise it moves with that body. A trigger reports the volumes it
// overlaps through OnTriggerEnter/OnTriggerExit and never pushes anything. Disabling the collider,
// deactivating its object or destroying either takes it out of the world and reports its exits.
// Messages go to the active, enabled behaviours of the collider's object and, when its Rigidbody
// sits on an ancestor, of that ancestor; objects being destroyed hear nothing.
//
// When changes are seen: a move of any collider's object at the next step; a change of the size
// fields, center, isTrigger or the object's layer at the next step for a collider on a Rigidbody.
// A static collider's layer change is seen at the next step; its size fields, center and isTrigger
// are read when it is enabled and when its object moves: after changing them on an enabled static
// collider that stays put, call Physics::SyncTransforms(), which applies every change at once. (Thousands of static tufts are then never looked at while still.)
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class FieldVisitor;
class Rigidbody;
struct ColliderRecord;
struct PhysicsKey;

class Collider : public Behaviour {
public:
    ~Collider() override;

    /// Offset of the volume's centre from the object's origin, in local units.
    Vector3 center = Vector3::zero();
    bool isTrigger = false;

    /// The body this collider moves with: a simulated Rigidbody on its own object or the nearest
    /// ancestor that has one; null for a static collider.
    Rigidbody* attachedRigidbody() const;

    /// The volume in local units, as the physics world reads it.
    virtual ColliderShape Shape() const = 0;

    /// Hands the collider to the physics world, which adds it at its placement of the next step.
    void OnEnable() override;
    /// Takes the collider out of the world at once and reports the exits of its overlaps.
    void OnDisable() override;

    // The physics world's side: only physics sources can make a PhysicsKey.
    /// The world's record of the collider while the world holds it, else null.
    ColliderRecord* record(const PhysicsKey&) const { return record_; }
    void SetRecord(const PhysicsKey&, ColliderRecord* record) { record_ = record; }
    /// Remembers what the world built the collider from: `shape`, `layer` and isTrigger as it is.
    void MarkBuilt(const PhysicsKey&, const ColliderShape& shape, int layer);
    /// Whether the shape fields, isTrigger or the object's layer changed since MarkBuilt.
    bool ChangedSinceBuilt(const PhysicsKey&) const;

protected:
    Collider() = default;
    /// The fields every collider type serialises: center and isTrigger (the registry adds enabled).
    static void BaseFields(FieldVisitor& visitor, Collider& collider);

private:
    ColliderRecord* record_ = nullptr;
    ColliderShape builtShape_;
    bool builtTrigger_ = false;
    int builtLayer_ = -1;
};

}  // namespace engine
