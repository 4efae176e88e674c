/*
 * Files each broadphase pair under the static colliders in it and drops it when the pair goes. A
 * collider's partners form a chain of indices into one pool, starting at its firstPartner; freed
 * links form a second chain from unused_, which Add draws on before growing the pool.
 */
#include "engine/physics/internal/PairLedger.h"

#include "engine/physics/internal/ObjectKind.h"

namespace engine {
namespace {

/// The record of a static collider's proxy, whose partners are kept; null for any other proxy.
ColliderRecord* StaticRecord(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The kind tells what the user pointer holds, so it must match before the cast.
    if (!object->isStaticObject() || KindOf(*object) != ObjectKind::Collider) return nullptr;
    return static_cast<ColliderRecord*>(object->getUserPointer());
}

}  // namespace

btBroadphasePair* PairLedger::addOverlappingPair(btBroadphaseProxy* first, btBroadphaseProxy* second) {
    Add(StaticRecord(first), second);
    Add(StaticRecord(second), first);
    return nullptr;
}

void* PairLedger::removeOverlappingPair(btBroadphaseProxy* first, btBroadphaseProxy* second, btDispatcher*) {
    Forget(StaticRecord(first), second);
    Forget(StaticRecord(second), first);
    return nullptr;
}

void PairLedger::Add(ColliderRecord* record, btBroadphaseProxy* partner) {
    if (!record) return;
    int link = unused_;
    if (link >= 0) {
        unused_ = links_[static_cast<size_t>(link)].next;
    } else {
        link = static_cast<int>(links_.size());
        links_.emplace_back();
    }
    links_[static_cast<size_t>(link)] = {partner, record->firstPartner};
    record->firstPartner = link;
}

void PairLedger::Forget(ColliderRecord* record, btBroadphaseProxy* partner) {
    if (!record) return;
    // `at` is the index that leads to the link, so head and middle links unhook alike: in 2, 1, 0,
    // dropping 1 joins 2 to 0, and the next Add reuses 1.
    for (int* at = &record->firstPartner; *at >= 0; at = &links_[static_cast<size_t>(*at)].next) {
        Link& link = links_[static_cast<size_t>(*at)];
        if (link.partner != partner) continue;
        const int freed = *at;
        *at = link.next;
        link.next = unused_;
        unused_ = freed;
        return;
    }
}

}  // namespace engine
