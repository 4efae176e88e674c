/*
 * Turns the dispatcher's contact points into the overlap list that TriggerTracker::Update takes.
 * Each point is traced to a collider on either side, filtered by trigger flag and layers, then
 * paired with the objects whose behaviours listen. The list holds raw pointers, so it must be
 * consumed before any of those colliders is destroyed.
 */
#include "engine/physics/internal/TriggerOverlaps.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/CollisionMatrix.h"
#include "engine/physics/internal/ObjectKind.h"

namespace engine {
namespace {

/// The collider behind a manifold's object: the object's own, or the compound child's of a body.
ColliderRecord* RecordOf(const btCollisionObject* object, int childIndex) {
    if (KindOf(*object) == ObjectKind::Collider) return static_cast<ColliderRecord*>(object->getUserPointer());
    if (KindOf(*object) != ObjectKind::Body) return nullptr;
    // The user pointer's type depends on the object's kind, so the kind checks must come before
    // this cast.
    const auto& parts = static_cast<const BodyRecord*>(object->getUserPointer())->parts;
    auto index = static_cast<size_t>(childIndex);
    return childIndex >= 0 && index < parts.size() ? parts[index] : nullptr;
}

// bodyObject stays null when the collider sits on its owner's own object; otherwise Deliver would
// collect that object's behaviours twice.
TriggerTracker::Side SideOf(const ColliderRecord& record) {
    GameObject* bodyObject = nullptr;
    if (record.owner && record.owner->transform != record.transform)
        bodyObject = &record.owner->transform->gameObject();
    return {record.collider, bodyObject};
}

}  // namespace

void TriggerOverlaps::Read(const btCollisionDispatcher& dispatcher, const CollisionMatrix& matrix,
                           std::vector<TriggerTracker::Overlap>& overlaps) {
    overlaps.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* first = manifold->getBody0();
        const btCollisionObject* second = manifold->getBody1();
        if (first->hasContactResponse() && second->hasContactResponse()) continue;
        // Points of one manifold can name different children of a body, so each is resolved
        // separately. Four points between the same two colliders give four entries, which Update
        // reduces to one.
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet also keeps points of shapes slightly apart: a distance of 0.01 is skipped, 0
            // counts as touching.
            if (point.getDistance() > 0) continue;
            ColliderRecord* a = RecordOf(first, point.m_index0);
            ColliderRecord* b = RecordOf(second, point.m_index1);
            if (!a || !b || !(a->isTrigger || b->isTrigger) || !matrix.Collides(a->layer, b->layer)) continue;
            overlaps.push_back({SideOf(*a), SideOf(*b)});
        }
    }
}

}  // namespace engine
