#pragma once
// Base of the joints that link the Rigidbody on its own object to `connectedBody` (or to a fixed
// point in the world) at `anchor`. Linked bodies do not collide with each other unless
// `enableCollision` is set. The joint is built from the bodies' poses when it is first simulated.
#include <cstdint>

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
    const Ref<Rigidbody>& connectedBody() const { return connectedBody_; }
    void SetConnectedBody(Ref<Rigidbody> body) { Change(connectedBody_, body); }
    /// The linking point, in the joint object's local units.
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(Vector3 anchor) { Change(anchor_, anchor); }
    /// The main axis (a hinge's turning axis, a cone-twist's twist axis), in local directions.
    Vector3 axis() const { return axis_; }
    void SetAxis(Vector3 axis) { Change(axis_, axis); }
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable) { Change(enableCollision_, enable); }

    /// Everything the physics world builds the joint's constraint from.
    virtual JointSettings Settings() const = 0;
    /// Goes up with every change of a setting, so that the physics world reads again only the
    /// joints whose settings changed.
    uint64_t settingsVersion() const { return settingsVersion_; }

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
    /// Sets one of the settings; every setter goes through here.
    template <class T>
    void Change(T& setting, const T& value) {
        setting = value;
        ++settingsVersion_;
    }

private:
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_ = Vector3::zero();
    Vector3 axis_ = Vector3::right();
    bool enableCollision_ = false;
    // Starts above the "never read" of a new world record.
    uint64_t settingsVersion_ = 1;
    JointRecord* record_ = nullptr;
};

}  // namespace engine
