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
    /// Replaces `overlaps` with those of the dispatcher's contact manifolds, each pair with its
    /// listeners.
    static void Read(const btCollisionDispatcher& dispatcher, const CollisionMatrix& matrix,
                     std::vector<TriggerTracker::Overlap>& overlaps);
};

}  // namespace engine
