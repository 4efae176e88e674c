#pragma once
// The physics world's settings and queries: ray casts, the layer collision matrix, gravity and the
// ground. The world belongs to the running Application; it is made on first use and steps in each
// simulation step's Physics stage (after its behaviours, routines and tweens), after which trigger
// enters and exits are delivered.
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    static constexpr int32_t AllLayers = -1;
    /// Every layer: no layer is set aside from ray casts.
    static constexpr int32_t DefaultRaycastLayers = AllLayers;

    /// The nearest collider a ray from `origin` along `direction` (any length) enters within
    /// `maxDistance`, among colliders on a layer of `layerMask`. Colliders containing `origin` are
    /// not hit. Triggers are hit unless `triggers` (or, with UseGlobal, queriesHitTriggers) says
    /// otherwise. The ground is never hit. Casts see colliders added since the last step, and
    /// colliders on Rigidbodies as they are now; a static collider moved since the last step is
    /// seen where it was until the next step or SyncTransforms().
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                                             int32_t layerMask = DefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider the ray enters, nearest first; otherwise as Raycast.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = INFINITY,
                                              int32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Stops (or restarts) contacts and trigger reports between layers `a` and `b` (0..31).
    /// Pairs already overlapping report their exit at the next step.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    /// A level floor at height `y` that holds up dynamic bodies of every layer. It is not a
    /// collider: ray casts pass through it and it reports no triggers. A new world has none.
    static void SetGround(float y);
    static void RemoveGround();
    static std::optional<float> ground();

    /// Units per second squared; (0, -9.81, 0) by default.
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);

    /// Whether ray casts with QueryTriggerInteraction::UseGlobal hit triggers; true by default.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// Applies every change made to colliders and their objects since the last step at once, so
    /// that a ray cast sees static colliders just moved or changed (see Collider for what the step
    /// itself picks up).
    static void SyncTransforms();
};

}  // namespace engine
