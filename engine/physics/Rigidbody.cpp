#include "engine/physics/Rigidbody.h"

#include <utility>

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
    pending_.linear = velocity;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    angularVelocity_ = angularVelocity;
    pending_.angular = angularVelocity;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: queued_.force += force; break;
        case ForceMode::Acceleration: queued_.acceleration += force; break;
        case ForceMode::Impulse: queued_.impulse += force; break;
        case ForceMode::VelocityChange: queued_.velocityChange += force; break;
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

Rigidbody::PendingVelocities Rigidbody::TakePendingVelocities(const PhysicsKey&) {
    return std::exchange(pending_, {});
}

Rigidbody::QueuedForces Rigidbody::TakeQueuedForces(const PhysicsKey&) { return std::exchange(queued_, {}); }

void Rigidbody::ReportMotion(const PhysicsKey&, Vector3 velocity, Vector3 angularVelocity, bool sleeping) {
    velocity_ = velocity;
    angularVelocity_ = angularVelocity;
    sleeping_ = sleeping;
}

void Rigidbody::Fields(FieldVisitor& visitor, Rigidbody& body) {
    visitor.Field("mass", body.mass);
    visitor.Field("drag", body.drag);
    visitor.Field("angularDrag", body.angularDrag);
    visitor.Field("useGravity", body.useGravity);
    visitor.Field("isKinematic", body.isKinematic);
}

}  // namespace engine
