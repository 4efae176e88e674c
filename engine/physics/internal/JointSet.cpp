/*
 * Turns joints into the library's constraints and keeps them matched to their settings and bodies.
 * Sync reads a joint again when its settings version or the set of bodies changed, takes an
 * outdated constraint down with Unbuild and makes a new one with Build once the bodies it needs
 * are simulated. A constraint refers to its bodies, so Release has to run before a body goes away.
 * When linked bodies must not collide, Unlink notes that in both bodies and has their pairs made
 * anew.
 */
#include "engine/physics/internal/JointSet.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/PhysicsKey.h"

namespace engine {

JointSet::~JointSet() {
    for (auto& record : records_) {
        if (record->constraint) bullet_.world().removeConstraint(record->constraint.get());
        record->joint->SetRecord(PhysicsKey{}, nullptr);
    }
}

void JointSet::Add(Joint& joint) {
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    record->index = records_.size();
    joint.SetRecord(PhysicsKey{}, record.get());
    records_.push_back(std::move(record));
}

void JointSet::Remove(JointRecord& record) {
    Unbuild(record);
    record.joint->SetRecord(PhysicsKey{}, nullptr);
    size_t index = record.index;
    records_[index] = std::move(records_.back());
    records_[index]->index = index;
    records_.pop_back();
}

// Unbuild keeps the versions last read, so a joint released here is built again only by a Sync
// that sees a new bodiesVersion or changed settings.
void JointSet::Release(const BodyRecord& body) {
    for (auto& record : records_)
        if (record->own == &body || record->connected == &body) Unbuild(*record);
}

void JointSet::Sync(uint64_t bodiesVersion) {
    for (auto& record : records_) Sync(*record, bodiesVersion);
}

void JointSet::Unlink(BodyRecord& a, BodyRecord& b, bool linked) {
    if (linked) {
        // Each joint adds its own entry, so two joints between the same bodies leave two in each
        // list.
        a.unlinked.push_back(&b);
        b.unlinked.push_back(&a);
    } else {
        BodyRecord::EraseOne(a.unlinked, &b);
        BodyRecord::EraseOne(b.unlinked, &a);
    }
    // Pairs are filtered when they are made: take both bodies' objects out and back in.
    for (BodyRecord* body : {&a, &b}) {
        // The body's own object waits for its rebuild, while its followers have objects of their
        // own and are refiltered at once.
        body->rebuild = true;
        for (ColliderRecord* follower : body->followers) bullet_.Refilter(*follower->object, follower->layer);
    }
}

void JointSet::Unbuild(JointRecord& record) {
    if (!record.constraint) return;
    bullet_.world().removeConstraint(record.constraint.get());
    // Reads the settings the constraint was built with, so it undoes just what Build did; Sync
    // stores new settings only after this.
    if (!record.settings.enableCollision && record.connected) Unlink(*record.own, *record.connected, false);
    record.constraint.reset();
    record.own = record.connected = nullptr;
}

void JointSet::Build(JointRecord& record, BodyRecord& own, BodyRecord* connected) {
    const JointSettings& settings = record.settings;
    const Transform& transform = record.joint->transform();
    // The frame is worked out in world space from the current poses, which makes the pose at build
    // time the joint's zero position.
    Vector3 anchor = transform.TransformPoint(settings.anchor);
    Vector3 axis = transform.TransformDirection(settings.axis).normalized();
    if (axis == Vector3::zero()) axis = Vector3::right();

    btMatrix3x3 basis;
    if (settings.kind == JointSettings::Kind::Hinge) {
        // The library turns a hinge about its frames' z axis.
        basis = btMatrix3x3(ToBullet(Quaternion::FromToRotation(Vector3::forward(), axis)));
    } else {
        // The library twists a cone-twist about x and bounds swing1 about z, swing2 about y.
        Vector3 swing = transform.TransformDirection(settings.swingAxis);
        // Takes out the part of the swing axis along `axis`: with axis (1, 0, 0), swing (1, 1, 0)
        // becomes (0, 1, 0). A zero or parallel swing axis leaves zero and is replaced below.
        swing = (swing - axis * Vector3::Dot(swing, axis)).normalized();
        if (swing == Vector3::zero()) {
            // Up serves unless the axis is nearly vertical, where the cross product would come
            // close to zero.
            Vector3 across = std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right();
            swing = Vector3::Cross(axis, across).normalized();
        }
        Vector3 third = Vector3::Cross(swing, axis);
        // setValue takes rows, so the columns are axis, third and swing. With axis (1, 0, 0) and
        // swing (0, 1, 0), third is (0, 0, -1) and the basis is a proper rotation.
        basis.setValue(axis.x, third.x, swing.x, axis.y, third.y, swing.y, axis.z, third.z, swing.z);
    }
    btTransform frame(basis, ToBullet(anchor));
    btTransform frameInOwn = own.body->getWorldTransform().inverse() * frame;
    const float toRadians = Mathf::Deg2Rad;
    if (settings.kind == JointSettings::Kind::Hinge) {
        auto hinge = connected ? std::make_unique<btHingeConstraint>(
                                     *own.body, *connected->body, frameInOwn,
                                     connected->body->getWorldTransform().inverse() * frame)
                               : std::make_unique<btHingeConstraint>(*own.body, frameInOwn);
        // A library hinge with no limit set turns freely.
        if (settings.useLimits) hinge->setLimit(settings.minAngle * toRadians, settings.maxAngle * toRadians);
        record.constraint = std::move(hinge);
    } else {
        auto cone = connected ? std::make_unique<btConeTwistConstraint>(
                                    *own.body, *connected->body, frameInOwn,
                                    connected->body->getWorldTransform().inverse() * frame)
                              : std::make_unique<btConeTwistConstraint>(*own.body, frameInOwn);
        cone->setLimit(settings.swing1Limit * toRadians, settings.swing2Limit * toRadians,
                       settings.twistLimit * toRadians);
        record.constraint = std::move(cone);
    }
    bullet_.world().addConstraint(record.constraint.get(), !settings.enableCollision);
    record.own = &own;
    record.connected = connected;
    if (!settings.enableCollision && connected) Unlink(own, *connected, true);
}

void JointSet::Sync(JointRecord& record, uint64_t bodiesVersion) {
    Joint& joint = *record.joint;
    // A joint's bodies change only with the set of simulated bodies (a body's record comes and goes
    // with it), and its settings only through its setters.
    if (record.settingsVersion == joint.settingsVersion() && record.bodiesVersion == bodiesVersion) return;
    // Stored before the early returns below, so a joint that waits or links nothing is not read
    // again until a version changes.
    record.settingsVersion = joint.settingsVersion();
    record.bodiesVersion = bodiesVersion;
    JointSettings settings = joint.Settings();
    Rigidbody* ownBody = joint.GetComponent<Rigidbody>();
    BodyRecord* own = ownBody ? ownBody->record(PhysicsKey{}) : nullptr;
    Rigidbody* other = settings.connectedBody.get();
    BodyRecord* connected = other ? other->record(PhysicsKey{}) : nullptr;
    if (record.constraint && (settings != record.settings || own != record.own || connected != record.connected))
        Unbuild(record);
    // A version moved but nothing this constraint uses did, such as when an unrelated body joined.
    if (record.constraint) return;
    if (!own) {
        if (!record.warned) {
            Log::Warning(joint.TypeName() + " on '" + joint.name() +
                         "' links nothing: its object has no simulated Rigidbody");
        }
        record.warned = true;
        return;
    }
    // A connected body that is not simulated (inactive, disabled or gone) leaves the joint waiting
    // rather than fixing the body to the world.
    if ((!settings.connectedBody.IsEmpty() && !connected) || connected == own) return;
    record.settings = settings;
    // Here a null `connected` means that the joint names no body, and Build ties its own body to
    // the world.
    Build(record, *own, connected);
}

}  // namespace engine
