#include "engine/physics/Rigidbody.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (record_) {
        if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveBody(*this);
    }
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    velocity_ = velocity;
    newVelocity_ = velocity;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    angularVelocity_ = angularVelocity;
    newAngularVelocity_ = angularVelocity;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: force_ += force; break;
        case ForceMode::Acceleration: acceleration_ += force; break;
        case ForceMode::Impulse: impulse_ += force; break;
        case ForceMode::VelocityChange: velocityChange_ += force; break;
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->AddBody(*this);
    } else {
        Log::Error("Rigidbody on '" + name() + "' is not simulated: physics needs a running Application");
    }
}

void Rigidbody::OnDisable() {
    if (!record_) return;
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveBody(*this);
}

void Rigidbody::Fields(FieldVisitor& visitor, Rigidbody& body) {
    visitor.Field("mass", body.mass);
    visitor.Field("drag", body.drag);
    visitor.Field("angularDrag", body.angularDrag);
    visitor.Field("useGravity", body.useGravity);
    visitor.Field("isKinematic", body.isKinematic);
}

}  // namespace engine
