#include "engine/physics/internal/BulletWorld.h"

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ObjectKind.h"

namespace engine {

BulletWorld::BulletWorld() {
    // A box landing flat on the ground otherwise gets one contact point per step, at whichever
    // corner is deepest, and spins about it. (Convex pairs are left alone: the extra passes
    // would run for every trigger pair at every step.)
    configuration_.setPlaneConvexMultipointIterations();
    // The default goes through the general convex test (GJK and EPA), about seven times slower
    // for a mower's sphere against the lawn's tuft boxes.
    boxSphere_.m_swapped = true;
    dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
    dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
    // Sphere against sphere and against box is cheaper in closed form than GJK.
    const int shapes[] = {BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE};
    for (int first : shapes)
        for (int second : shapes) {
            if (first == SPHERE_SHAPE_PROXYTYPE && second == SPHERE_SHAPE_PROXYTYPE) continue;
            if ((first == SPHERE_SHAPE_PROXYTYPE) != (second == SPHERE_SHAPE_PROXYTYPE) &&
                (first == BOX_SHAPE_PROXYTYPE || second == BOX_SHAPE_PROXYTYPE))
                continue;
            btCollisionAlgorithmCreateFunc* solid = configuration_.getCollisionAlgorithmCreateFunc(first, second);
            triggerOverlaps_.push_back(std::make_unique<TriggerOverlapAlgorithm::CreateFunc>(
                solid, counts_.overlapTests, counts_.convexSearches));
            dispatcher_.registerCollisionCreateFunc(first, second, triggerOverlaps_.back().get());
        }
    // Objects that did not move keep their boxes; the step refreshes the ones that did.
    world_.setForceUpdateAllAabbs(false);
    world_.setGravity(ToBullet(gravity_));
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    // A new level inserts thousands of tufts at once; re-balancing their tree by a percent of its
    // leaves each step would go on for a hundred steps of play. Inserted leaves already sit near
    // their neighbours, so the tree is left as built, one leaf a step.
    broadphase_.m_fupdates = 0;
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

void BulletWorld::UpdateBounds(btCollisionObject& object) {
    world_.updateSingleAabb(&object);
    ++counts_.boundsUpdates;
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
