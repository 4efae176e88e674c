#pragma once
// Base of the joints that link the Rigidbody on its own object to `connectedBody` (or to a fixed
// point in the world) at `anchor`. Linked bodies do not collide with each other unless
// `enableCollision` is set. The joint is built from the bodies' poses when it is first simulated.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/JointSettings.h"

namespace engine {

class FieldVisitor;
class Rigidbody;
struct JointRecord;
struct PhysicsKey;

class Joint : public Behaviour {
public:
    ~Joint() override;

    /// The other body; null links the joint's body to the world.
    Ref<Rigidbody> connectedBody;
    /// The linking point, in the joint object's local units.
    Vector3 anchor = Vector3::zero();
    /// The main axis (a hinge's turning axis, a cone-twist's twist axis), in local directions.
    Vector3 axis = Vector3::right();
    bool enableCollision = false;

    /// Everything the physics world builds the joint's constraint from.
    virtual JointSettings Settings() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The physics world's side: only physics sources can make a PhysicsKey.
    /// The world's record of the joint while the world holds it, else null.
    JointRecord* record(const PhysicsKey&) const { return record_; }
    void SetRecord(const PhysicsKey&, JointRecord* record) { record_ = record; }

protected:
    Joint() = default;
    /// The fields every joint type serialises.
    static void BaseFields(FieldVisitor& visitor, Joint& joint);

private:
    JointRecord* record_ = nullptr;
};

}  // namespace engine
