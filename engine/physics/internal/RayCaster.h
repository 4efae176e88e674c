#pragma once
// Ray casts: the physics library's broadphase finds the colliders whose bounds the ray crosses,
// and each is tested exactly against its volume. A cast whose layers hold few of the world's
// colliders (the walls among thousands of lawn tufts) tests those colliders directly instead: the
// broadphase would walk the bounds of every collider along the ray to turn nearly all of them away
// by layer.
#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;

namespace engine {
class ColliderSet;
}

namespace engine {

struct RayQuery {
    Vector3 origin;
    /// Any length; a zero direction hits nothing.
    Vector3 direction;
    float maxDistance = 0;
    int32_t layerMask = -1;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
};

class RayCaster {
public:
    /// Every hit of the ray among the colliders in `broadphase` (those `colliders` holds), nearest
    /// first (ties in instance id order); only the nearest when `nearestOnly`. Triggers count when
    /// `hitTriggers`. Adds the number of colliders it looked at to `looked`.
    static std::vector<RaycastHit> Cast(btBroadphaseInterface& broadphase, const ColliderSet& colliders,
                                        RayQuery query, bool hitTriggers, bool nearestOnly, uint64_t& looked);
};

}  // namespace engine
