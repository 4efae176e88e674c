#pragma once
// Ray casts: the physics library's broadphase finds the colliders whose bounds the ray crosses,
// and each is tested exactly against its volume.
#include <cstdint>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

class btBroadphaseInterface;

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
    /// Every hit of the ray among the colliders in `broadphase`, nearest first (ties in instance id
    /// order); only the nearest when `nearestOnly`. Triggers count when `hitTriggers`.
    static std::vector<RaycastHit> Cast(btBroadphaseInterface& broadphase, RayQuery query, bool hitTriggers,
                                        bool nearestOnly);
};

}  // namespace engine
