#pragma once
// Keeps, for each static collider in the physics library's world, the objects it has broadphase
// pairs with, told by the library's pair cache as pairs come and go. A cut tuft then leaves the
// world through its own pairs instead of two walks over every pair of the world. The links live
// in one pool kept from step to step, so that a step allocates nothing once it has grown.
// The callback's header does not declare the types it names.
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCallback.h>

#include <vector>

#include "engine/physics/internal/ColliderRecord.h"

namespace engine {

class PairLedger : public btOverlappingPairCallback {
public:
    /// Calls `visit` with the proxy of each object a static collider has a pair with.
    template <class Visit>
    void ForEachPartner(const ColliderRecord& record, Visit visit) const {
        for (int link = record.firstPartner; link >= 0; link = links_[static_cast<size_t>(link)].next)
            visit(links_[static_cast<size_t>(link)].partner);
    }

    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* first, btBroadphaseProxy* second) override;
    void* removeOverlappingPair(btBroadphaseProxy* first, btBroadphaseProxy* second, btDispatcher*) override;
    /// The pair cache removes a proxy's pairs one by one, each through removeOverlappingPair.
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}

private:
    struct Link {
        btBroadphaseProxy* partner;
        int next;
    };
    void Add(ColliderRecord* record, btBroadphaseProxy* partner);
    void Forget(ColliderRecord* record, btBroadphaseProxy* partner);

    std::vector<Link> links_;
    /// The first unused link, chained through `next`; -1 when every link is in use.
    int unused_ = -1;
};

}  // namespace engine
