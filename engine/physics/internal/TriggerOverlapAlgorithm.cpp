#include "engine/physics/internal/TriggerOverlapAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <new>

namespace engine {
namespace {

/// Whether `point` (world) lies inside the volume: boxes, capsules and spheres only.
bool Contains(const btConvexShape& shape, const btTransform& pose, const btVector3& point) {
    const btVector3 local = pose.invXform(point);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return btFabs(local.x()) <= half.x() && btFabs(local.y()) <= half.y() && btFabs(local.z()) <= half.z();
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            btVector3 nearest(0, 0, 0);
            nearest[axis] = btClamped(local[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
            return local.distance2(nearest) <= capsule.getRadius() * capsule.getRadius();
        }
        case SPHERE_SHAPE_PROXYTYPE: return local.length2() <= shape.getMargin() * shape.getMargin();
        default: return false;
    }
}

}  // namespace

btCollisionAlgorithm* TriggerOverlapAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* first,
    const btCollisionObjectWrapper* second) {
    if (first->getCollisionObject()->hasContactResponse() && second->getCollisionObject()->hasContactResponse())
        return solid->CreateCollisionAlgorithm(info, first, second);
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
    return new (memory) TriggerOverlapAlgorithm(info, first, second, tests);
}

TriggerOverlapAlgorithm::TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* first,
                                                 const btCollisionObjectWrapper* second, uint64_t& tests)
    : btActivatingCollisionAlgorithm(info, first, second),
      manifold_(m_dispatcher->getNewManifold(first->getCollisionObject(), second->getCollisionObject())),
      tests_(tests) {}

TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm() { m_dispatcher->releaseManifold(manifold_); }

void TriggerOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* first,
                                               const btCollisionObjectWrapper* second, const btDispatcherInfo&,
                                               btManifoldResult* result) {
    const bool ownVolumes = first->getCollisionShape() == first->getCollisionObject()->getCollisionShape() &&
                            second->getCollisionShape() == second->getCollisionObject()->getCollisionShape();
    if (ownVolumes && tested_ && first->getWorldTransform() == testedFirst_ &&
        second->getWorldTransform() == testedSecond_)
        return;
    Test(first, second, result);
    tested_ = ownVolumes;
    testedFirst_ = first->getWorldTransform();
    testedSecond_ = second->getWorldTransform();
}

void TriggerOverlapAlgorithm::Test(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                                   btManifoldResult* result) {
    ++tests_;
    result->setPersistentManifold(manifold_);
    manifold_->clearManifold();
    const auto* a = static_cast<const btConvexShape*>(first->getCollisionShape());
    const auto* b = static_cast<const btConvexShape*>(second->getCollisionShape());
    const btTransform& poseA = first->getWorldTransform();
    const btTransform& poseB = second->getWorldTransform();
    // The test runs on the shapes' cores; a sphere's or capsule's radius is its margin.
    const btScalar margins = a->getMargin() + b->getMargin();
    btVector3 between = poseA.getOrigin() - poseB.getOrigin();
    if (between.fuzzyZero()) between = btVector3(0, 1, 0);
    // Each of these shapes holds its centre: a centre inside the other volume settles it without
    // GJK, which needs its most steps to prove an overlap (a limb inside a bystander's box).
    if (Contains(*a, poseA, poseB.getOrigin()) || Contains(*b, poseB, poseA.getOrigin())) {
        result->addContactPoint(between.normalized(), poseB.getOrigin(), -margins);
        return;
    }
    btGjkEpaSolver2::sResults gjk;
    if (btGjkEpaSolver2::Distance(a, poseA, b, poseB, between, gjk)) {
        if (gjk.distance > margins) return;
        // Normal and point on the second volume, toward the first.
        btVector3 normal = gjk.witnesses[0] - gjk.witnesses[1];
        normal = normal.fuzzyZero() ? between.normalized() : normal.normalized();
        result->addContactPoint(normal, gjk.witnesses[1] + normal * b->getMargin(), gjk.distance - margins);
    } else if (gjk.status == btGjkEpaSolver2::sResults::Penetrating) {
        // The cores overlap: at least the margins deep, and that is all a trigger asks.
        result->addContactPoint(between.normalized(), poseB.getOrigin(), -margins);
    }
}

void TriggerOverlapAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) { manifolds.push_back(manifold_); }

}  // namespace engine
