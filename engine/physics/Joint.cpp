/*
 * Registers the joint with the physics world when enabled and removes it when disabled or
 * destroyed, with record_ showing whether the world holds it. Registering builds nothing yet: the
 * constraint is made at a later sync, once the bodies it links are simulated.
 */
#include "engine/physics/Joint.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

Joint::~Joint() {
    if (record_) {
        // Existing() never creates a world, which destruction must not do.
        if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveJoint(*this);
    }
}

void Joint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->AddJoint(*this);
    } else {
        Log::Error(TypeName() + " on '" + name() + "' is not simulated: physics needs a running Application");
    }
}

void Joint::OnDisable() {
    if (!record_) return;
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveJoint(*this);
}

void Joint::BaseFields(FieldVisitor& visitor, Joint& joint) {
    visitor.Field("connectedBody", joint.connectedBody_);
    visitor.Field("anchor", joint.anchor_);
    visitor.Field("axis", joint.axis_);
    visitor.Field("enableCollision", joint.enableCollision_);
}

}  // namespace engine
