#include "engine/physics/internal/BodySet.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/ObjectKind.h"
#include "engine/physics/internal/PhysicsKey.h"

namespace engine {
namespace {

constexpr float MinimumMass = 1e-7f;

float MassOf(const BodyRecord& record) { return record.mass >= MinimumMass ? record.mass : MinimumMass; }

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
    return depth;
}

}  // namespace

BodySet::~BodySet() {
    for (auto& record : records_) {
        if (record->inWorld) bullet_.world().removeRigidBody(record->body.get());
        record->rigidbody->SetRecord(PhysicsKey{}, nullptr);
    }
}

void BodySet::Add(Rigidbody& rigidbody) {
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &rigidbody;
    record->transform = &rigidbody.transform();
    record->index = records_.size();
    rigidbody.SetRecord(PhysicsKey{}, record.get());
    records_.push_back(std::move(record));
    ++membershipVersion_;
}

void BodySet::Remove(BodyRecord& record) {
    RemoveFromWorld(record);
    record.rigidbody->SetRecord(PhysicsKey{}, nullptr);
    size_t index = record.index;
    records_[index] = std::move(records_.back());
    records_[index]->index = index;
    records_.pop_back();
    ++membershipVersion_;
}

void BodySet::Sync() {
    for (auto& record : records_) Sync(*record);
}

void BodySet::RebuildChanged() {
    for (auto& record : records_)
        if (record->rebuild) Rebuild(*record);
}

bool BodySet::HasDynamicBodies() const {
    return std::any_of(records_.begin(), records_.end(), [](const auto& b) { return b->inWorld && !b->kinematic; });
}

void BodySet::ApplyQueuedForces() {
    for (auto& record : records_) {
        if (!record->kinematic) {
            ApplyQueuedForces(*record);
        } else {
            // The step about to run works out the kinematic bodies' speeds itself.
            record->moveKept = false;
        }
    }
}

void BodySet::SaveKinematicStates(float deltaTime) {
    // What the library's saveKinematicState does, but for the speeds: a bystander's limbs move at
    // every step and their speeds are seldom read, so working them out is left to the read.
    for (auto& record : records_) {
        if (!record->kinematic) continue;
        btRigidBody& body = *record->body;
        record->move = {body.getInterpolationWorldTransform(), body.getWorldTransform(), deltaTime};
        record->moveKept = true;
        body.setInterpolationWorldTransform(body.getWorldTransform());
    }
}

void BodySet::SpeedsOf(const BodyRecord::Move& move, Vector3& linear, Vector3& angular) {
    btVector3 linearSpeed;
    btVector3 angularSpeed;
    btTransformUtil::calculateVelocity(move.from, move.to, move.seconds, linearSpeed, angularSpeed);
    linear = FromBullet(linearSpeed);
    angular = FromBullet(angularSpeed);
}

void BodySet::ForgetKinematicForces() {
    for (auto& record : records_)
        if (record->kinematic) record->rigidbody->TakeQueuedForces(PhysicsKey{});
}

void BodySet::WriteBack() {
    // Parents first: a child body's world placement is set after its parent body moved.
    std::vector<BodyRecord*> moved;
    for (auto& record : records_)
        if (!record->kinematic && record->inWorld && !(record->body->getWorldTransform() == record->written))
            moved.push_back(record.get());
    std::stable_sort(moved.begin(), moved.end(), [](const BodyRecord* a, const BodyRecord* b) {
        return Depth(*a->transform) < Depth(*b->transform);
    });
    for (BodyRecord* record : moved) {
        record->written = record->body->getWorldTransform();
        record->transform->SetPosition(FromBullet(record->written.getOrigin()));
        record->transform->SetRotation(FromBullet(record->written.getRotation()));
        record->version = record->transform->version();
    }
}

void BodySet::ReportMotion() {
    for (auto& record : records_) {
        if (!record->inWorld) continue;
        const btRigidBody& body = *record->body;
        if (record->moveKept) {
            record->rigidbody->ReportKeptMove(PhysicsKey{}, body.getActivationState() == ISLAND_SLEEPING);
            continue;
        }
        record->rigidbody->ReportMotion(PhysicsKey{}, FromBullet(body.getLinearVelocity()),
                                        FromBullet(body.getAngularVelocity()),
                                        body.getActivationState() == ISLAND_SLEEPING);
    }
}

void BodySet::WakeDynamicBodies() {
    for (auto& record : records_)
        if (record->inWorld && !record->kinematic) record->body->activate(true);
}

void BodySet::ApplyGravity() {
    // The library hands a new gravity only to awake bodies; sleeping ones must not keep the old one.
    for (auto& record : records_)
        if (record->body) ApplyProperties(*record, false);
}

void BodySet::Create(BodyRecord& record) {
    Rigidbody& rigidbody = *record.rigidbody;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &record.compound);
    record.body = std::make_unique<btRigidBody>(info);
    Tag(*record.body, ObjectKind::Body, &record);
    Place(record);
    record.kinematic = rigidbody.isKinematic;
    ApplyProperties(record, true);
    SetKind(record);
}

void BodySet::Place(BodyRecord& record) {
    btTransform pose = Pose(record.transform->position(), record.transform->rotation());
    record.body->setWorldTransform(pose);
    if (!record.kinematic) {
        // Moved by hand: a jump, not a motion the next kinematic step should turn into speed.
        record.body->setInterpolationWorldTransform(pose);
        record.body->activate(true);
    }
    // A body without solid colliders (a bystander's limb while its volume is a trigger of its own)
    // has an empty compound and no collision group: its bounds can meet nothing, and refreshing
    // them would only walk the lawn's tree for pairs that the filter turns away.
    if (record.inWorld && record.compound.getNumChildShapes() > 0) bullet_.UpdateBounds(*record.body);
    record.version = record.transform->version();
}

void BodySet::SetMass(BodyRecord& record) {
    btRigidBody& body = *record.body;
    if (record.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // setMassProps marks a massless body static; a kinematic one must stay kinematic.
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        float mass = MassOf(record);
        btVector3 inertia(0, 0, 0);
        if (record.compound.getNumChildShapes() > 0) record.compound.calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
}

/// The library's own recipe for switching a body between kinematic and dynamic (the caller takes
/// the body out of the world first and adds it again with group and mask after).
void BodySet::SetKind(BodyRecord& record) {
    btRigidBody& body = *record.body;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(record.kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
    SetMass(record);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    // setActivationState does nothing once a body is DISABLE_DEACTIVATION.
    body.forceActivationState(record.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0);
    body.setInterpolationWorldTransform(body.getWorldTransform());
    record.moveKept = false;
    Rigidbody& rigidbody = *record.rigidbody;
    rigidbody.ReportMotion(PhysicsKey{}, Vector3::zero(), Vector3::zero(), rigidbody.IsSleeping());
}

void BodySet::ApplyProperties(BodyRecord& record, bool first) {
    Rigidbody& rigidbody = *record.rigidbody;
    btRigidBody& body = *record.body;
    if ((first || rigidbody.mass != record.mass) && !(rigidbody.mass >= MinimumMass)) {
        Log::Warning(
            fmt::format("Rigidbody on '{}' has mass {}; using {}", rigidbody.name(), rigidbody.mass, MinimumMass));
    }
    record.mass = rigidbody.mass;
    record.drag = rigidbody.drag;
    record.angularDrag = rigidbody.angularDrag;
    record.useGravity = rigidbody.useGravity;
    body.setDamping(Mathf::Clamp01(record.drag), Mathf::Clamp01(record.angularDrag));
    int flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(record.useGravity ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(record.useGravity ? ToBullet(bullet_.gravity()) : btVector3(0, 0, 0));
    if (!record.kinematic) SetMass(record);
}

void BodySet::RemoveFromWorld(BodyRecord& record) {
    if (!record.inWorld) return;
    bullet_.world().removeRigidBody(record.body.get());
    record.inWorld = false;
}

/// Builds the compound from the body's parts and adds the body with the union of their layers, so
/// that it meets what any of its parts would meet.
void BodySet::Rebuild(BodyRecord& record) {
    RemoveFromWorld(record);
    while (record.compound.getNumChildShapes() > 0)
        record.compound.removeChildShapeByIndex(record.compound.getNumChildShapes() - 1);
    int group = 0;
    int mask = 0;
    for (ColliderRecord* part : record.parts) {
        record.compound.addChildShape(Pose(part->offsetPosition, part->offsetRotation), part->shape.get());
        group |= BulletWorld::GroupOf(part->layer);
        mask |= static_cast<int>(bullet_.matrix().MaskOf(part->layer));
    }
    if (!record.kinematic) SetMass(record);
    bullet_.world().addRigidBody(record.body.get(), group, mask);
    record.inWorld = true;
    record.body->activate(true);
    record.rebuild = false;
}

void BodySet::Sync(BodyRecord& record) {
    Rigidbody& rigidbody = *record.rigidbody;
    if (!record.body) Create(record);
    if (rigidbody.isKinematic != record.kinematic) {
        RemoveFromWorld(record);
        record.kinematic = rigidbody.isKinematic;
        Place(record);
        SetKind(record);
        record.rebuild = true;
    }
    if (rigidbody.mass != record.mass || rigidbody.drag != record.drag ||
        rigidbody.angularDrag != record.angularDrag || rigidbody.useGravity != record.useGravity)
        ApplyProperties(record, false);
    if (record.transform->version() != record.version) Place(record);
    // A kinematic body's speed comes from its motion; what was set meanwhile is dropped.
    Rigidbody::PendingVelocities pending = rigidbody.TakePendingVelocities(PhysicsKey{});
    if (!record.kinematic) {
        btRigidBody& body = *record.body;
        if (pending.linear) body.setLinearVelocity(ToBullet(*pending.linear));
        if (pending.angular) body.setAngularVelocity(ToBullet(*pending.angular));
        if (pending.linear || pending.angular) body.activate(true);
    }
}

/// Hands the forces and velocity changes queued by AddForce to a dynamic body; the library clears
/// forces after the step, so each acts for exactly one step.
void BodySet::ApplyQueuedForces(BodyRecord& record) {
    btRigidBody& body = *record.body;
    Rigidbody::QueuedForces queued = record.rigidbody->TakeQueuedForces(PhysicsKey{});
    float mass = 1 / body.getInvMass();
    Vector3 velocityChange = queued.velocityChange + queued.impulse / mass;
    Vector3 force = queued.force + queued.acceleration * mass;
    if (velocityChange != Vector3::zero()) body.setLinearVelocity(body.getLinearVelocity() + ToBullet(velocityChange));
    if (force != Vector3::zero()) body.applyCentralForce(ToBullet(force));
    if (velocityChange != Vector3::zero() || force != Vector3::zero()) body.activate(true);
}

}  // namespace engine
