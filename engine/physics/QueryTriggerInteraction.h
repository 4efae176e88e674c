#pragma once
// Whether a ray cast may hit trigger colliders.

namespace engine {

enum class QueryTriggerInteraction {
    /// As Physics::queriesHitTriggers says (true unless changed).
    UseGlobal,
    Ignore,
    Collide,
};

}  // namespace engine
