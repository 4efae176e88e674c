/*
 * Tells the physics library whether two broadphase proxies may form a pair. The layer masks are
 * checked first, on the proxies alone; survivors are resolved through their objects' user pointers
 * into a Side each, and the remaining tests compare the two Sides.
 */
#include "engine/physics/internal/PairFilter.h"

#include <algorithm>

#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/ObjectKind.h"

namespace engine {
namespace {

struct Side {
    const BodyRecord* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
    bool ground = false;
};

Side Describe(const btBroadphaseProxy* proxy) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    switch (KindOf(*object)) {
        case ObjectKind::Collider: {
            auto* record = static_cast<const ColliderRecord*>(object->getUserPointer());
            return {.body = record->owner, .trigger = record->isTrigger};
        }
        case ObjectKind::Body: {
            auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
            return {.body = body, .dynamic = !body->kinematic};
        }
        default: return {.ground = true};
    }
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const {
    if (!(first->m_collisionFilterGroup & second->m_collisionFilterMask) ||
        !(second->m_collisionFilterGroup & first->m_collisionFilterMask))
        return false;
    Side a = Describe(first);
    Side b = Describe(second);
    // The ground pairs only with a dynamic body; triggers and kinematic bodies are turned away
    // here.
    if (a.ground || b.ground) return a.dynamic || b.dynamic;
    if (!a.body && !b.body) return false;
    if (a.body == b.body) return false;
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
    // Only the first body's list is searched, and either body may come first, so an unlinked pair
    // has to stand in both lists.
    if (a.body && b.body &&
        std::find(a.body->unlinked.begin(), a.body->unlinked.end(), b.body) != a.body->unlinked.end())
        return false;
    return true;
}

}  // namespace engine
