#pragma once
// Reads, after a step, the collider pairs that touch (a contact at distance <= 0) and report
// triggers: at least one side is a trigger and their layers collide.
#include <vector>

#include "engine/physics/internal/TriggerTracker.h"

class btCollisionDispatcher;

namespace engine {

class CollisionMatrix;

class TriggerOverlaps {
public:
    /// From the dispatcher's contact manifolds, each pair with its listeners.
    static std::vector<TriggerTracker::Overlap> Read(const btCollisionDispatcher& dispatcher,
                                                     const CollisionMatrix& matrix);
};

}  // namespace engine
