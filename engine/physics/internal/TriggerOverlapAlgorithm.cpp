#include "engine/physics/internal/TriggerOverlapAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <new>
#include <optional>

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

// Cores closer than the margins by less than this (units) are left to GJK, so that rounding in
// either test never parts an answer GJK would give.
constexpr btScalar ApartTolerance = 1e-3f;

/// A sphere's centre or a capsule's axis between its two cap centres, in world space.
struct Segment {
    btVector3 from;
    btVector3 to;
};

/// The core of a sphere or a capsule (whose radius is its margin); false for other shapes.
bool CoreSegment(const btConvexShape& shape, const btTransform& pose, Segment& core) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: core = {pose.getOrigin(), pose.getOrigin()}; return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btVector3 half = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
            core = {pose.getOrigin() - half, pose.getOrigin() + half};
            return true;
        }
        default: return false;
    }
}

/// The distance between the closest points of two segments (either may be a point).
btScalar SegmentDistance(const Segment& p, const Segment& q) {
    const btVector3 d1 = p.to - p.from;
    const btVector3 d2 = q.to - q.from;
    const btVector3 r = p.from - q.from;
    const btScalar a = d1.dot(d1);
    const btScalar e = d2.dot(d2);
    const btScalar f = d2.dot(r);
    btScalar s = 0;
    btScalar t = 0;
    if (a <= SIMD_EPSILON && e > SIMD_EPSILON) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else if (a > SIMD_EPSILON) {
        const btScalar c = d1.dot(r);
        if (e <= SIMD_EPSILON) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2);
            const btScalar denominator = a * e - b * b;
            s = denominator > 0 ? btClamped((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return (p.from + d1 * s).distance(q.from + d2 * t);
}

/// How far the segment stays outside the box along the box's own axes: at most their distance.
btScalar GapAlongBoxAxes(const btBoxShape& box, const btTransform& pose, const Segment& segment) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 from = pose.invXform(segment.from);
    const btVector3 to = pose.invXform(segment.to);
    btScalar gap = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar low = btMin(from[axis], to[axis]);
        const btScalar high = btMax(from[axis], to[axis]);
        gap = btMax(gap, btMax(low - half[axis], -half[axis] - high));
    }
    return gap;
}

/// The squared distance from `point` (world) to the box's core.
btScalar SquaredDistanceToBoxCore(const btBoxShape& box, const btTransform& pose, const btVector3& point) {
    const btVector3 half = box.getHalfExtentsWithoutMargin();
    const btVector3 local = pose.invXform(point);
    const btVector3 nearest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                            btClamped(local.z(), -half.z(), half.z()));
    return local.distance2(nearest);
}

btScalar DistanceToBoxCore(const btBoxShape& box, const btTransform& pose, const btVector3& point) {
    return btSqrt(SquaredDistanceToBoxCore(box, pose, point));
}

/// The squared distance from a sphere's centre to a box's core, when the pair is a sphere and a
/// box: one transform and no root, where the general checks below take four and two.
std::optional<btScalar> SphereCentreToBoxCoreSquared(const btConvexShape& a, const btTransform& poseA,
                                                     const btConvexShape& b, const btTransform& poseB) {
    const bool sphereFirst = a.getShapeType() == SPHERE_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE;
    const bool sphereSecond = b.getShapeType() == SPHERE_SHAPE_PROXYTYPE && a.getShapeType() == BOX_SHAPE_PROXYTYPE;
    if (!sphereFirst && !sphereSecond) return std::nullopt;
    return SquaredDistanceToBoxCore(static_cast<const btBoxShape&>(sphereFirst ? b : a), sphereFirst ? poseB : poseA,
                                    (sphereFirst ? poseA : poseB).getOrigin());
}

/// Bounds on the distance between two cores, found in closed form: GJK's distance lies between
/// them. Pairs without a closed form (a box against a box) get none.
struct CoreGap {
    btScalar atLeast;
    btScalar atMost;
};

std::optional<CoreGap> ClosedFormGap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                                     const btTransform& poseB) {
    Segment coreA;
    Segment coreB;
    const bool segmentA = CoreSegment(a, poseA, coreA);
    const bool segmentB = CoreSegment(b, poseB, coreB);
    if (segmentA && segmentB) {
        const btScalar distance = SegmentDistance(coreA, coreB);
        return CoreGap{distance, distance};
    }
    auto segmentToBox = [](const Segment& segment, const btConvexShape& shape, const btTransform& pose) {
        const auto& box = static_cast<const btBoxShape&>(shape);
        // Along the box's axes the segment stays at least this far out of the whole box (core and
        // margin), so at least that far from the core; either end is a point of the segment.
        return CoreGap{GapAlongBoxAxes(box, pose, segment),
                       btMin(DistanceToBoxCore(box, pose, segment.from), DistanceToBoxCore(box, pose, segment.to))};
    };
    if (segmentA && b.getShapeType() == BOX_SHAPE_PROXYTYPE) return segmentToBox(coreA, b, poseB);
    if (segmentB && a.getShapeType() == BOX_SHAPE_PROXYTYPE) return segmentToBox(coreB, a, poseA);
    return std::nullopt;
}

}  // namespace

btCollisionAlgorithm* TriggerOverlapAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* first,
    const btCollisionObjectWrapper* second) {
    if (first->getCollisionObject()->hasContactResponse() && second->getCollisionObject()->hasContactResponse())
        return solid->CreateCollisionAlgorithm(info, first, second);
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
    return new (memory) TriggerOverlapAlgorithm(info, first, second, tests, searches);
}

TriggerOverlapAlgorithm::TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* first,
                                                 const btCollisionObjectWrapper* second, uint64_t& tests,
                                                 uint64_t& searches)
    : btActivatingCollisionAlgorithm(info, first, second),
      manifold_(m_dispatcher->getNewManifold(first->getCollisionObject(), second->getCollisionObject())),
      tests_(tests),
      searches_(searches) {}

TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm() { m_dispatcher->releaseManifold(manifold_); }

void TriggerOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* first,
                                               const btCollisionObjectWrapper* second, const btDispatcherInfo&,
                                               btManifoldResult* result) {
    const bool ownVolumes = first->getCollisionShape() == first->getCollisionObject()->getCollisionShape() &&
                            second->getCollisionShape() == second->getCollisionObject()->getCollisionShape();
    if (ownVolumes && tested_ && first->getWorldTransform() == testedFirst_ &&
        second->getWorldTransform() == testedSecond_)
        return;
    Test(first, second, result, ownVolumes);
    tested_ = ownVolumes;
    testedFirst_ = first->getWorldTransform();
    testedSecond_ = second->getWorldTransform();
}

void TriggerOverlapAlgorithm::Test(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                                   btManifoldResult* result, bool ownVolumes) {
    ++tests_;
    result->setPersistentManifold(manifold_);
    // Only the point's distance of at most 0 is read: a pair of the objects' own volumes that
    // still overlaps keeps the point it has (a compound may have moved its child's).
    const bool keepPoint = ownVolumes && manifold_->getNumContacts() > 0;
    auto touch = [&](const btVector3& normal, const btVector3& point, btScalar depth) {
        if (!keepPoint) result->addContactPoint(normal, point, depth);
    };
    auto apart = [&] { manifold_->clearManifold(); };
    if (!keepPoint) manifold_->clearManifold();
    const auto* a = static_cast<const btConvexShape*>(first->getCollisionShape());
    const auto* b = static_cast<const btConvexShape*>(second->getCollisionShape());
    const btTransform& poseA = first->getWorldTransform();
    const btTransform& poseB = second->getWorldTransform();
    // The test runs on the shapes' cores; a sphere's or capsule's radius is its margin.
    const btScalar margins = a->getMargin() + b->getMargin();
    btVector3 between = poseA.getOrigin() - poseB.getOrigin();
    if (between.fuzzyZero()) between = btVector3(0, 1, 0);
    if (const std::optional<btScalar> squared = SphereCentreToBoxCoreSquared(*a, poseA, *b, poseB)) {
        if (*squared > (margins + ApartTolerance) * (margins + ApartTolerance)) return apart();
        if (*squared < (margins - ApartTolerance) * (margins - ApartTolerance)) {
            touch(between.normalized(), poseB.getOrigin(), -margins);
            return;
        }
    }
    // Each of these shapes holds its centre: a centre inside the other volume settles it without
    // GJK, which needs its most steps to prove an overlap (a limb inside a bystander's box).
    if (Contains(*a, poseA, poseB.getOrigin()) || Contains(*b, poseB, poseA.getOrigin())) {
        touch(between.normalized(), poseB.getOrigin(), -margins);
        return;
    }
    // Most pairs of a bystander's limbs have touching bounds and apart volumes, and a limb poking
    // out of her box has a cap inside it. Cores within rounding of touching are left to GJK, so
    // that no answer here parts from the one it would give.
    if (const std::optional<CoreGap> gap = ClosedFormGap(*a, poseA, *b, poseB)) {
        if (gap->atLeast > margins + ApartTolerance) return apart();
        if (gap->atMost < margins - ApartTolerance) {
            touch(between.normalized(), poseB.getOrigin(), -margins);
            return;
        }
    }
    ++searches_;
    btGjkEpaSolver2::sResults gjk;
    if (btGjkEpaSolver2::Distance(a, poseA, b, poseB, between, gjk)) {
        if (gjk.distance > margins) return apart();
        // Normal and point on the second volume, toward the first.
        btVector3 normal = gjk.witnesses[0] - gjk.witnesses[1];
        normal = normal.fuzzyZero() ? between.normalized() : normal.normalized();
        touch(normal, gjk.witnesses[1] + normal * b->getMargin(), gjk.distance - margins);
    } else if (gjk.status == btGjkEpaSolver2::sResults::Penetrating) {
        // The cores overlap: at least the margins deep, and that is all a trigger asks.
        touch(between.normalized(), poseB.getOrigin(), -margins);
    } else {
        apart();
    }
}

void TriggerOverlapAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) { manifolds.push_back(manifold_); }

}  // namespace engine
