/*
 * Keeps the physics library's shapes and objects in step with the scene's colliders. A new or
 * changed collider waits in a queue; Sync empties it through Refresh, which compares the collider
 * with what its record was built from and either moves the library side or takes it down with
 * Detach and sets it up again with Attach. Solid colliders on a body have no object of their own
 * and flag that body for a rebuild instead. The lists here hold raw pointers into records_, and a
 * record stores its places in them so that removal swaps in the last entry instead of searching.
 */
#include "engine/physics/internal/ColliderSet.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/ObjectKind.h"
#include "engine/physics/internal/PhysicsKey.h"

namespace engine {
namespace {

// The library's convex tests degenerate on zero sizes; smaller volumes are built at this size.
constexpr float MinimumExtent = 1e-4f;

// Compares just the fields MakeShape reads. Position and rotation are left out, so a collider that
// only moved keeps its shape and object.
bool SameSize(const Volume& a, const Volume& b) {
    return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.halfHeight == b.halfHeight && a.axis == b.axis;
}

std::unique_ptr<btCollisionShape> MakeShape(const Volume& volume) {
    float radius = std::max(volume.radius, MinimumExtent);
    switch (volume.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 half = volume.halfExtents;
            auto box = std::make_unique<btBoxShape>(btVector3(std::max(half.x, MinimumExtent),
                                                              std::max(half.y, MinimumExtent),
                                                              std::max(half.z, MinimumExtent)));
            // The default margin rounds the edges, and overlaps would then disagree with the box.
            box->setMargin(0);
            return box;
        }
        case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(radius);
        case ColliderShape::Kind::Capsule: {
            // The library's height is the distance between the cap centres: halfHeight 0.5 with
            // radius 0.5 gives height 1 and an overall length of 2.
            float height = 2 * volume.halfHeight;
            if (volume.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, height);
            if (volume.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, height);
            return std::make_unique<btCapsuleShape>(radius, height);
        }
    }
    return nullptr;
}

}  // namespace

ColliderSet::~ColliderSet() {
    for (auto& record : records_) {
        if (record->object) bullet_.world().removeCollisionObject(record->object.get());
        record->collider->SetRecord(PhysicsKey{}, nullptr);
    }
}

// Does no library work yet. The raw pointers handed out here stay good when records_ grows,
// because the vector moves the unique_ptrs and not the records.
void ColliderSet::Add(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->transform = &collider.transform();
    record->index = records_.size();
    collider.SetRecord(PhysicsKey{}, record.get());
    Queue(*record);
    records_.push_back(std::move(record));
}

void ColliderSet::Remove(ColliderRecord& record) {
    Detach(record);
    Unqueue(record);
    record.collider->SetRecord(PhysicsKey{}, nullptr);
    // Copied because the assignment below destroys `record`, unless it is the last one, which
    // pop_back then frees. With five records, removing index 1 puts record 4 there and renumbers
    // it.
    size_t index = record.index;
    records_[index] = std::move(records_.back());
    records_[index]->index = index;
    records_.pop_back();
}

void ColliderSet::Queue(ColliderRecord& record) {
    if (record.queueSlot != SIZE_MAX) return;
    record.queueSlot = queue_.size();
    queue_.push_back(&record);
}

void ColliderSet::Unqueue(ColliderRecord& record) {
    if (record.queueSlot == SIZE_MAX) return;
    queue_[record.queueSlot] = queue_.back();
    queue_[record.queueSlot]->queueSlot = record.queueSlot;
    queue_.pop_back();
    // Cleared last: when the record is itself the final entry, the lines above still read and
    // write its queueSlot.
    record.queueSlot = SIZE_MAX;
}

void ColliderSet::QueueUnder(Rigidbody& rigidbody) {
    for (Collider* collider : rigidbody.gameObject().GetComponentsInChildren<Collider>(true))
        if (ColliderRecord* record = collider->record(PhysicsKey{})) Queue(*record);
}

void ColliderSet::Release(BodyRecord& body) {
    // A copy, because Detach erases from body.parts and body.followers during the loop.
    std::vector<ColliderRecord*> attached = body.parts;
    attached.insert(attached.end(), body.followers.begin(), body.followers.end());
    for (ColliderRecord* record : attached) {
        Detach(*record);
        Queue(*record);
    }
}

void ColliderSet::Sync() {
    while (!queue_.empty()) Refresh(*queue_.back());
    // The queue went first, so a mover just placed already matches its transform and is passed
    // over here. The changed ones are gathered before any is refreshed, because Refresh may detach
    // and attach a mover, which reorders movers_.
    changedMovers_.clear();
    for (ColliderRecord* mover : movers_)
        if (mover->transform->version() != mover->version || mover->collider->ChangedSinceBuilt(PhysicsKey{}))
            changedMovers_.push_back(mover);
    for (ColliderRecord* record : changedMovers_) Refresh(*record);
}

void ColliderSet::ScanStatics(bool fields) {
    // The static colliders' transforms report their moves and layer changes; the rest are not
    // looked at. A refreshed record matches its transform, so a repeated report passes over it.
    for (const Ref<Transform>& moved : Transform::TakeMovedWatched()) {
        const Transform* transform = moved.get();
        if (!transform) continue;
        for (const auto& component : transform->gameObject().components()) {
            auto* collider = dynamic_cast<Collider*>(component.get());
            ColliderRecord* record = collider ? collider->record(PhysicsKey{}) : nullptr;
            if (record && record->role == ColliderRecord::Role::Static &&
                (transform->version() != record->version || transform->gameObject().layer() != record->layer))
                Refresh(*record);
        }
    }
    if (!fields) return;
    // Gathered first for the same reason as in Sync: a rebuild reorders statics_.
    std::vector<ColliderRecord*> changed;
    for (ColliderRecord* record : statics_)
        if (record->collider->ChangedSinceBuilt(PhysicsKey{})) changed.push_back(record);
    for (ColliderRecord* record : changed) Refresh(*record);
}

void ColliderSet::RefilterLayers(int a, int b) {
    for (auto& record : records_) {
        if (record->role == ColliderRecord::Role::Unplaced || (record->layer != a && record->layer != b)) continue;
        if (record->object) {
            bullet_.Refilter(*record->object, record->layer);
        } else if (record->owner) {
            record->owner->rebuild = true;
        }
    }
}

void ColliderSet::AddMover(ColliderRecord& record) {
    // `slot` serves both movers_ and statics_: a record stands in one of them at a time, and its
    // role tells which.
    record.slot = movers_.size();
    movers_.push_back(&record);
}

void ColliderSet::RemoveMover(ColliderRecord& record) {
    movers_[record.slot] = movers_.back();
    movers_[record.slot]->slot = record.slot;
    movers_.pop_back();
}

void ColliderSet::AddStatic(ColliderRecord& record) {
    record.slot = statics_.size();
    statics_.push_back(&record);
    record.transform->Watch();
}

void ColliderSet::RemoveStatic(ColliderRecord& record) {
    record.transform->Unwatch();
    statics_[record.slot] = statics_.back();
    statics_[record.slot]->slot = record.slot;
    statics_.pop_back();
}

void ColliderSet::AddToLayer(ColliderRecord& record) {
    std::vector<ColliderRecord*>& onLayer = byLayer_[static_cast<size_t>(record.layer)];
    record.layerSlot = onLayer.size();
    onLayer.push_back(&record);
}

void ColliderSet::RemoveFromLayer(ColliderRecord& record) {
    // Looks the list up by record.layer, so the record must still hold the layer it was added
    // with: Refresh detaches before it stores the new one.
    std::vector<ColliderRecord*>& onLayer = byLayer_[static_cast<size_t>(record.layer)];
    onLayer[record.layerSlot] = onLayer.back();
    onLayer[record.layerSlot]->layerSlot = record.layerSlot;
    onLayer.pop_back();
}

/// Takes the collider out of the library; its record stays.
void ColliderSet::Detach(ColliderRecord& record) {
    switch (record.role) {
        case ColliderRecord::Role::Unplaced: return;
        case ColliderRecord::Role::Static:
            bullet_.RemoveStatic(*record.object);
            RemoveStatic(record);
            break;
        case ColliderRecord::Role::Follower:
            bullet_.world().removeCollisionObject(record.object.get());
            BodyRecord::EraseOne(record.owner->followers, &record);
            RemoveMover(record);
            break;
        case ColliderRecord::Role::Part:
            // The compound keeps a raw pointer to the shape, so the child goes before
            // shape.reset() below. Attach does not add the child itself but leaves that to the
            // body's rebuild; if none has run since, the call finds nothing to remove.
            record.owner->compound.removeChildShape(record.shape.get());
            BodyRecord::EraseOne(record.owner->parts, &record);
            record.owner->rebuild = true;
            RemoveMover(record);
            break;
    }
    RemoveFromLayer(record);
    record.object.reset();
    record.shape.reset();
    record.role = ColliderRecord::Role::Unplaced;
    record.owner = nullptr;
}

// Expects a detached record whose layer, isTrigger and volume are already set.
void ColliderSet::Attach(ColliderRecord& record, ColliderRecord::Role role, BodyRecord* owner) {
    record.role = role;
    record.owner = owner;
    record.shape = MakeShape(record.volume);
    AddToLayer(record);
    if (role == ColliderRecord::Role::Part) {
        SetOffset(record);
        owner->parts.push_back(&record);
        owner->rebuild = true;
        AddMover(record);
        return;
    }
    record.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *record.object;
    object.setCollisionShape(record.shape.get());
    // Set before AddObject, because the library computes the broadphase bounds from this pose when
    // the object is added.
    object.setWorldTransform(Pose(record.volume.position, record.volume.rotation));
    Tag(object, ObjectKind::Collider, &record);
    int response = record.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (role == ColliderRecord::Role::Static) {
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | response);
        // The library's dispatcher skips a pair in which neither object is active, so a static
        // collider beside a sleeping body costs no test.
        object.setActivationState(ISLAND_SLEEPING);
        bullet_.AddObject(object, record.layer);
        AddStatic(record);
    } else {
        object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | response);
        // Keeps the follower active, so its overlaps with sleeping bodies are still tested.
        object.forceActivationState(DISABLE_DEACTIVATION);
        bullet_.AddObject(object, record.layer);
        owner->followers.push_back(&record);
        AddMover(record);
    }
}

/// The volume's pose in its body's frame, from the local placements between the collider and the
/// body: exact, so a body writing its own transform back does not disturb it.
void ColliderSet::SetOffset(ColliderRecord& record) {
    // The owner's transform must be the collider's own or an ancestor, or the walk would run past
    // the root. Example without rotation: center (1, 0, 0), local scale 2 and local position (0,
    // 3, 0) give (2, 3, 0); a body scale of 2 then makes it (4, 6, 0).
    Vector3 position = record.collider->center;
    Quaternion rotation = Quaternion::identity();
    for (const Transform* t = record.transform; t != record.owner->transform; t = t->parent()) {
        position = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), position);
        rotation = t->localRotation() * rotation;
    }
    position = Vector3::Scale(record.owner->transform->lossyScale(), position);
    if (position != record.offsetPosition || rotation != record.offsetRotation) {
        record.offsetPosition = position;
        record.offsetRotation = rotation;
        record.owner->rebuild = true;
    }
}

/// Brings the collider's library side in line with the collider: its body, layer, shape and
/// placement. Only what changed is redone.
void ColliderSet::Refresh(ColliderRecord& record) {
    // Leaving the queue first is what ends Sync's loop, which takes the last entry until none is
    // left.
    Unqueue(record);
    Collider& collider = *record.collider;
    Rigidbody* rigidbody = collider.attachedRigidbody();
    // A Rigidbody without a record counts as no body, so its colliders become static.
    BodyRecord* owner = rigidbody ? rigidbody->record(PhysicsKey{}) : nullptr;
    auto role = !owner ? ColliderRecord::Role::Static
                       : (collider.isTrigger ? ColliderRecord::Role::Follower : ColliderRecord::Role::Part);
    int layer = collider.gameObject().layer();
    ColliderShape shape = collider.Shape();
    Volume volume = Volume::Of(shape, *record.transform);
    // A new record is always rebuilt, since `role` is never Unplaced.
    bool rebuilt = role != record.role || owner != record.owner || layer != record.layer ||
                   collider.isTrigger != record.isTrigger || !SameSize(volume, record.volume);
    if (rebuilt) {
        if (shape.kind == ColliderShape::Kind::Capsule && (shape.direction < 0 || shape.direction > 2)) {
            Log::Warning(fmt::format("CapsuleCollider on '{}' has direction {}; it must be 0, 1 or 2 (x, y, z): "
                                     "using 1",
                                     collider.name(), shape.direction));
        }
        Detach(record);
        record.layer = layer;
        record.isTrigger = collider.isTrigger;
        record.volume = volume;
        Attach(record, role, owner);
    } else if (volume != record.volume) {
        record.volume = volume;
        if (record.object) {
            record.object->setWorldTransform(Pose(volume.position, volume.rotation));
            bullet_.UpdateBounds(*record.object);
        } else {
            // The world volume of a part changes whenever its body moves; the offset then stays
            // the same and SetOffset asks for no rebuild.
            SetOffset(record);
        }
    }
    // Sync and ScanStatics compare against this version; left old, it would have the collider
    // refreshed again on the next pass.
    record.version = record.transform->version();
    collider.MarkBuilt(PhysicsKey{}, shape, layer);
}

}  // namespace engine
