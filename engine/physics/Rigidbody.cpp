/*
 * Keeps the component's side of a simulated body. Setters and AddForce only store values, which
 * the physics world collects through the Take methods and answers with ReportMotion or
 * ReportKeptMove. After a kept move the speeds are owed: SettleMove works them out from the record
 * when they are first needed, which is why the velocity fields are mutable.
 */
#include "engine/physics/Rigidbody.h"

#include <utility>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/physics/internal/BodySet.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (record_) {
        if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveBody(*this);
    }
}

Vector3 Rigidbody::velocity() const {
    SettleMove();
    return velocity_;
}

Vector3 Rigidbody::angularVelocity() const {
    SettleMove();
    return angularVelocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    // A move still owed would be worked out at the next read and overwrite the velocity set here.
    SettleMove();
    velocity_ = velocity;
    pending_.linear = velocity;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    SettleMove();
    angularVelocity_ = angularVelocity;
    pending_.angular = angularVelocity;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Modes are summed apart because mass is applied only when the queue is taken: at mass 2, an
    // impulse of 6 adds 3 to the velocity, while an acceleration of 6 becomes a force of 12.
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

void Rigidbody::SetRecord(const PhysicsKey&, BodyRecord* record) {
    // The kept move goes with the record.
    SettleMove();
    record_ = record;
}

void Rigidbody::ReportMotion(const PhysicsKey&, Vector3 velocity, Vector3 angularVelocity, bool sleeping) {
    velocity_ = velocity;
    angularVelocity_ = angularVelocity;
    // These speeds replace any owed move, which would otherwise overwrite them at the next read.
    moveOwed_ = false;
    sleeping_ = sleeping;
}

void Rigidbody::ReportKeptMove(const PhysicsKey&, bool sleeping) {
    moveOwed_ = true;
    sleeping_ = sleeping;
}

void Rigidbody::SettleMove() const {
    if (!moveOwed_) return;
    moveOwed_ = false;
    // Without a record the last known speeds stay.
    if (record_) BodySet::SpeedsOf(record_->move, velocity_, angularVelocity_);
}

void Rigidbody::Fields(FieldVisitor& visitor, Rigidbody& body) {
    visitor.Field("mass", body.mass);
    visitor.Field("drag", body.drag);
    visitor.Field("angularDrag", body.angularDrag);
    visitor.Field("useGravity", body.useGravity);
    visitor.Field("isKinematic", body.isKinematic);
}

}  // namespace engine
