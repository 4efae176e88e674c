#pragma once
// The narrow phase of a convex pair in which a trigger takes part: whether the two volumes
// overlap, found by GJK alone. A trigger needs nothing more, and the general convex test's
// penetration depth (EPA) is most of a step when a bystander's limbs stand inside her own trigger
// box and among the tufts. Pairs in which both sides respond to contacts keep the library's own
// algorithm for their shapes.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btTransform.h>

#include <cstdint>

class btPersistentManifold;

namespace engine {

class TriggerOverlapAlgorithm : public btActivatingCollisionAlgorithm {
public:
    /// Makes the overlap test for a pair with a trigger side, `solid`'s algorithm otherwise. A
    /// collider's trigger flag never changes on a live library object (a change rebuilds it, and
    /// its pairs with it), so the choice holds for the pair's life.
    /// `tests` counts the overlap tests run, `searches` those that needed GJK.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        CreateFunc(btCollisionAlgorithmCreateFunc* solid, uint64_t& tests, uint64_t& searches)
            : solid(solid), tests(tests), searches(searches) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* first,
                                                       const btCollisionObjectWrapper* second) override;
        btCollisionAlgorithmCreateFunc* solid;
        uint64_t& tests;
        uint64_t& searches;
    };

    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* first,
                            const btCollisionObjectWrapper* second, uint64_t& tests, uint64_t& searches);
    ~TriggerOverlapAlgorithm() override;
    TriggerOverlapAlgorithm(const TriggerOverlapAlgorithm&) = delete;
    TriggerOverlapAlgorithm& operator=(const TriggerOverlapAlgorithm&) = delete;

    /// Leaves one contact point at a distance of at most 0 in the pair's manifold while the
    /// volumes overlap (touching included), none otherwise. A pair of objects that kept their
    /// poses since the last test keeps its answer: a tuft beside a standing bystander's box is
    /// not tested again at every step.
    void processCollision(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    void Test(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
              btManifoldResult* result, bool ownVolumes);

    btPersistentManifold* manifold_;
    uint64_t& tests_;
    uint64_t& searches_;
    /// The poses the manifold's answer was found at, when the volumes are the objects' own (a
    /// compound's child shares its manifold's upkeep with the compound, which may change it).
    bool tested_ = false;
    btTransform testedFirst_;
    btTransform testedSecond_;
};

}  // namespace engine
