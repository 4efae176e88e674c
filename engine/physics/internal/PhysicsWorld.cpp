/*
 * Orders the work of the collider, body, joint and trigger parts around the library's world.
 * Components register through the Add and Remove calls, whose changes Sync carries to the library
 * before a step or a ray cast. A step then simulates or merely detects collisions, reports motion,
 * and turns the library's overlaps into trigger reports.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include "engine/assets/ProjectSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsKey.h"
#include "engine/physics/internal/TriggerOverlaps.h"

namespace engine {

PhysicsWorld* PhysicsWorld::Current() {
    Application* application = Application::Current();
    return application ? &application->context().Get<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::Existing() {
    Application* application = Application::Current();
    return application ? application->context().Find<PhysicsWorld>() : nullptr;
}

PhysicsWorld::PhysicsWorld() {
    // The stage keeps `this`, so the world must stay at one address; it also needs a running
    // Application here.
    Application::Current()->RegisterStage(FrameStage::Physics, [this] { Step(Time::deltaTime()); });
    for (auto [a, b] : ProjectSettings::IgnoredLayerCollisions()) bullet_.matrix().SetCollides(a, b, false);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (!collider.record(PhysicsKey{})) colliders_.Add(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderRecord* record = collider.record(PhysicsKey{});
    if (!record) return;
    colliders_.Remove(*record);
    // After the record is gone, so that a handler may even enable the collider again.
    triggers_.Remove(collider);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.record(PhysicsKey{})) return;
    bodies_.Add(body);
    colliders_.QueueUnder(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    BodyRecord* record = body.record(PhysicsKey{});
    if (!record) return;
    // Joints and colliders let go of the body first, because both calls need the record that the
    // last one removes.
    joints_.Release(*record);
    colliders_.Release(*record);
    bodies_.Remove(*record);
}

void PhysicsWorld::AddJoint(Joint& joint) {
    if (!joint.record(PhysicsKey{})) joints_.Add(joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    if (JointRecord* record = joint.record(PhysicsKey{})) joints_.Remove(*record);
}

void PhysicsWorld::Sync() {
    bodies_.Sync();
    colliders_.Sync();
    // Bodies are synced first, so that the version read here already counts those that just joined
    // or left.
    joints_.Sync(bodies_.membershipVersion());
    bodies_.RebuildChanged();
}

void PhysicsWorld::Step(float deltaTime) {
    bullet_.BalanceRestingTree();
    colliders_.ScanStatics(false);
    Sync();
    if (deltaTime > 0 && bodies_.HasDynamicBodies()) {
        bodies_.ApplyQueuedForces();
        // Zero substeps makes Bullet advance once by exactly deltaTime: 0.02 gives one step of
        // 0.02 s, not fixed 1/60 s steps with a remainder carried over.
        bullet_.world().stepSimulation(deltaTime, 0);
        bodies_.WriteBack();
    } else {
        // Nothing to integrate (Sync refreshed the bounds of what moved).
        if (deltaTime > 0) bodies_.SaveKinematicStates(deltaTime);
        // Overlaps are still refreshed, so triggers report even while time stands still or no body
        // is dynamic.
        bullet_.DetectCollisions();
    }
    bodies_.ForgetKinematicForces();
    bodies_.ReportMotion();
    TriggerOverlaps::Read(bullet_.dispatcher(), bullet_.matrix(), overlaps_);
    // Comes last, once the placements are written back and the overlaps have been read.
    triggers_.Update(overlaps_);
}

void PhysicsWorld::SyncTransforms() {
    colliders_.ScanStatics(true);
    Sync();
}

std::vector<RaycastHit> PhysicsWorld::Raycast(const RayQuery& query, bool nearestOnly) {
    bool hitTriggers = query.triggers == QueryTriggerInteraction::Collide ||
                       (query.triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    // Pending changes reach the library before the cast, but static colliders are not scanned:
    // what only a scan finds waits for the next Step or SyncTransforms.
    Sync();
    return RayCaster::Cast(bullet_.broadphase(), colliders_, query, hitTriggers, nearestOnly, rayCandidates_);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    // An unchanged setting returns early and spares the refiltering of both layers' colliders.
    if (bullet_.matrix().Collides(a, b) == collide) return;
    bullet_.matrix().SetCollides(a, b, collide);
    colliders_.RefilterLayers(a, b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return bullet_.matrix().Collides(a, b); }

void PhysicsWorld::SetGround(std::optional<float> y) {
    bullet_.SetGround(y);
    // Bodies resting on the old ground would otherwise sleep on in mid-air.
    bodies_.WakeDynamicBodies();
}

std::optional<float> PhysicsWorld::ground() const { return bullet_.ground(); }

void PhysicsWorld::SetGravity(Vector3 gravity) {
    bullet_.SetGravity(gravity);
    bodies_.ApplyGravity();
}

Vector3 PhysicsWorld::gravity() const { return bullet_.gravity(); }

}  // namespace engine
