#include "engine/physics/internal/BulletWorld.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ObjectKind.h"

namespace engine {

BulletWorld::BulletWorld() {
    // A box landing flat on the ground otherwise gets one contact point per step, at whichever
    // corner is deepest, and spins about it. (Convex pairs are left alone: the extra passes
    // would run for every trigger pair at every step.)
    configuration_.setPlaneConvexMultipointIterations();
    // A sphere against a box has a closed form; the default goes through the general convex
    // test (GJK and EPA), about seven times slower for a mower's sphere against a wall.
    boxSphere_.m_swapped = true;
    // A pair with a trigger side only asks whether the volumes overlap (a mower's sphere among the
    // tuft boxes, a bystander's limbs in her box); sphere against sphere is left to the library's
    // closed form.
    const int shapes[] = {BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE};
    for (int first : shapes)
        for (int second : shapes) {
            if (first == SPHERE_SHAPE_PROXYTYPE && second == SPHERE_SHAPE_PROXYTYPE) continue;
            btCollisionAlgorithmCreateFunc* solid = configuration_.getCollisionAlgorithmCreateFunc(first, second);
            if (first == SPHERE_SHAPE_PROXYTYPE && second == BOX_SHAPE_PROXYTYPE) solid = &sphereBox_;
            if (first == BOX_SHAPE_PROXYTYPE && second == SPHERE_SHAPE_PROXYTYPE) solid = &boxSphere_;
            triggerOverlaps_.push_back(std::make_unique<TriggerOverlapAlgorithm::CreateFunc>(
                solid, counts_.overlapTests, counts_.convexSearches));
            dispatcher_.registerCollisionCreateFunc(first, second, triggerOverlaps_.back().get());
        }
    // Objects that did not move keep their boxes; the step refreshes the ones that did.
    world_.setForceUpdateAllAabbs(false);
    world_.setGravity(ToBullet(gravity_));
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ledger_);
}

BulletWorld::~BulletWorld() {
    if (ground_) world_.removeCollisionObject(ground_.get());
}

void BulletWorld::AddObject(btCollisionObject& object, int layer) {
    world_.addCollisionObject(&object, GroupOf(layer), static_cast<int>(matrix_.MaskOf(layer)));
}

void BulletWorld::Refilter(btCollisionObject& object, int layer) {
    world_.removeCollisionObject(&object);
    AddObject(object, layer);
}

void BulletWorld::RemoveStatic(btCollisionObject& object) {
    auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
    btOverlappingPairCache& cache = *broadphase_.getOverlappingPairCache();
    btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
    // What the library does, in its order: the pairs' algorithms (and manifolds) go in the order
    // of the pair array, then the pairs leave walking the array, each removal moving the last pair
    // into the freed slot, which is looked at again. The order of pairs and manifolds decides the
    // order of later pairs, contacts and solver rows, so it must come out the same.
    leaving_.clear();
    ledger_.ForEachPartner(*static_cast<const ColliderRecord*>(object.getUserPointer()),
                           [&](btBroadphaseProxy* partner) {
                               const btBroadphasePair* pair = cache.findPair(proxy, partner);
                               assert(pair && "the ledger holds a partner without a pair");
                               leaving_.push_back(static_cast<int>(pair - &pairs[0]));
                           });
    std::sort(leaving_.begin(), leaving_.end());
    for (int slot : leaving_) cache.cleanOverlappingPair(pairs[slot], &dispatcher_);
    for (size_t next = 0; next < leaving_.size(); ++next) {
        const int slot = leaving_[next];
        const int last = pairs.size() - 1;
        cache.removeOverlappingPair(pairs[slot].m_pProxy0, pairs[slot].m_pProxy1, &dispatcher_);
        // The moved pair, if it is one of these, now waits at the slot just freed, the lowest.
        auto moved = std::find(leaving_.begin() + static_cast<long>(next) + 1, leaving_.end(), last);
        if (moved != leaving_.end()) {
            leaving_.erase(moved);
            leaving_.insert(leaving_.begin() + static_cast<long>(next) + 1, slot);
        }
    }
    // The broadphase's destroyProxy, whose walk over the pairs would find none left.
    broadphase_.m_sets[proxy->stage == btDbvtBroadphase::STAGECOUNT ? 1 : 0].remove(proxy->leaf);
    btDbvtProxy*& stageList = broadphase_.m_stageRoots[proxy->stage];
    if (proxy->links[0]) {
        proxy->links[0]->links[1] = proxy->links[1];
    } else {
        stageList = proxy->links[1];
    }
    if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
    btAlignedFree(proxy);
    broadphase_.m_needcleanup = true;
    object.setBroadphaseHandle(nullptr);
    // The world's list of objects, the last moved into the object's place.
    btCollisionObjectArray& objects = world_.getCollisionObjectArray();
    const int index = object.getWorldArrayIndex();
    objects.swap(index, objects.size() - 1);
    objects.pop_back();
    if (index < objects.size()) objects[index]->setWorldArrayIndex(index);
    object.setWorldArrayIndex(-1);
}

void BulletWorld::UpdateBounds(btCollisionObject& object) {
    world_.updateSingleAabb(&object);
    ++counts_.boundsUpdates;
}

void BulletWorld::BalanceRestingTree() {
    // Objects come to rest one by one, each joining the tree where it fits best as it stands; a
    // leaf that leaves takes its parent with it and keeps the rest as balanced as it was.
    constexpr int FewLeaves = 64;
    btDbvt& resting = broadphase_.m_sets[1];
    // Left to itself the library re-inserts one resting leaf a step, for as many steps as the tree
    // has leaves, after anything comes to rest, each pass walking the tree from its root.
    broadphase_.m_fixedleft = 0;
    balancedLeaves_ = std::min(balancedLeaves_, resting.m_leaves);
    if (resting.m_leaves < balancedLeaves_ + std::max(FewLeaves, balancedLeaves_ / 4)) return;
    // The library's rebuild pairs leaves by the size of their joint bounds, which overflows with
    // the ground's endless plane: it would pair nothing and read outside its list. The ground sits
    // the rebuild out.
    auto* ground = ground_ ? static_cast<btDbvtProxy*>(ground_->getBroadphaseHandle()) : nullptr;
    const bool groundRests = ground && ground->stage == btDbvtBroadphase::STAGECOUNT;
    if (groundRests) resting.remove(ground->leaf);
    // Splits down to groups of 32, paired bottom-up: the library's default groups of 128 cost a
    // time cubic in the group, 14 ms for a lawn of 2,500 tufts, where these take one; the tree
    // comes out as shallow, a frame among its leaves under 1 % dearer.
    constexpr int BottomUpGroup = 32;
    resting.optimizeTopDown(BottomUpGroup);
    if (groundRests) ground->leaf = resting.insert(btDbvtVolume::FromMM(ground->m_aabbMin, ground->m_aabbMax), ground);
    balancedLeaves_ = resting.m_leaves;
    ++counts_.restingTreeRebuilds;
}

void BulletWorld::DetectCollisions() {
    world_.computeOverlappingPairs();
    dispatcher_.dispatchAllCollisionPairs(broadphase_.getOverlappingPairCache(), world_.getDispatchInfo(),
                                          &dispatcher_);
}

void BulletWorld::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    world_.setGravity(ToBullet(gravity));
}

void BulletWorld::SetGround(std::optional<float> y) {
    if (ground_) world_.removeCollisionObject(ground_.get());
    ground_.reset();
    groundShape_.reset();
    groundHeight_ = y;
    if (!y) return;
    groundShape_ = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), *y);
    ground_ = std::make_unique<btCollisionObject>();
    ground_->setCollisionShape(groundShape_.get());
    ground_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    Tag(*ground_, ObjectKind::Ground, nullptr);
    ground_->setActivationState(ISLAND_SLEEPING);
    world_.addCollisionObject(ground_.get(), -1, -1);
}

}  // namespace engine
