#pragma once
// The physics library's world and what every part of the physics world shares with it: the layer
// collision matrix, gravity and the ground plane.
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/internal/CollisionMatrix.h"
#include "engine/physics/internal/PairFilter.h"
#include "engine/physics/internal/PairLedger.h"
#include "engine/physics/internal/TriggerOverlapAlgorithm.h"

namespace engine {

class BulletWorld {
public:
    /// Work handed to the library since the world was made, so that tests can hold a step to the
    /// work its changes need.
    struct Counts {
        /// Broadphase bounds refreshed for objects that moved.
        uint64_t boundsUpdates = 0;
        /// Overlap tests of trigger pairs (but those of two spheres).
        uint64_t overlapTests = 0;
        /// Those of them that the closed-form checks left to the library's general convex test.
        uint64_t convexSearches = 0;
        /// Rebuilds of the broadphase's tree of resting objects.
        uint64_t restingTreeRebuilds = 0;
    };

    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() { return world_; }
    const btCollisionDispatcher& dispatcher() const { return dispatcher_; }
    btBroadphaseInterface& broadphase() { return broadphase_; }
    CollisionMatrix& matrix() { return matrix_; }
    const CollisionMatrix& matrix() const { return matrix_; }

    /// The collision group of a layer (0..31): one bit.
    static int GroupOf(int layer) { return static_cast<int>(1u << layer); }
    /// Adds a collider's object with the group of `layer` and the layers it collides with.
    void AddObject(btCollisionObject& object, int layer);
    /// Takes the object out and adds it again: pairs are filtered only when they are made.
    void Refilter(btCollisionObject& object, int layer);
    /// Takes a static collider's object out of the world, leaving the library as
    /// removeCollisionObject does, through the pairs the ledger keeps for it instead of walking
    /// every pair of the world twice.
    void RemoveStatic(btCollisionObject& object);
    /// Refreshes the broadphase bounds of an object in the world that moved.
    void UpdateBounds(btCollisionObject& object);
    /// Rebuilds the broadphase's tree of resting objects when many have joined it since it was
    /// last built (a new level's lawn), and keeps the library from re-balancing it piecemeal: the
    /// bounds of every moving object are looked up in it. Called before each step.
    void BalanceRestingTree();
    const Counts& counts() const { return counts_; }
    const PairLedger& ledger() const { return ledger_; }

    /// The library's collision pass without its walk over every object's bounds, for steps with
    /// nothing to integrate (the caller has refreshed the bounds of what moved).
    void DetectCollisions();

    void SetGravity(Vector3 gravity);
    Vector3 gravity() const { return gravity_; }
    /// A level floor at height `y` (none for nullopt) that holds up dynamic bodies of every layer.
    void SetGround(std::optional<float> y);
    std::optional<float> ground() const { return groundHeight_; }

private:
    Counts counts_;
    btDefaultCollisionConfiguration configuration_;
    // Sphere against box in closed form, both orders, for solid pairs; they outlive the dispatcher
    // that uses them.
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
    // Overlap-only tests for the pairs with a trigger side (solid pairs keep the library's algorithm).
    std::vector<std::unique_ptr<TriggerOverlapAlgorithm::CreateFunc>> triggerOverlaps_;
    // Told of every pair the pair cache drops, the world's own teardown included: it outlives the world.
    PairLedger ledger_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    PairFilter filter_;
    // The slots in the pair array of the pairs RemoveStatic takes out, kept from call to call.
    std::vector<int> leaving_;
    // The resting tree's leaves when it was last rebuilt, or fewer since some left it.
    int balancedLeaves_ = 0;
    CollisionMatrix matrix_;
    Vector3 gravity_{0, -9.81f, 0};
    std::unique_ptr<btStaticPlaneShape> groundShape_;
    std::unique_ptr<btCollisionObject> ground_;
    std::optional<float> groundHeight_;
};

}  // namespace engine
