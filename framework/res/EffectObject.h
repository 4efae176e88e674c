#pragma once
// Attached to each pooled effect object: shown for a number of seconds of frame time, after which
// it hides itself and goes back to its pool. An effect object destroyed some other way (its scene
// unloading) leaves its pool's idle list.
#include "engine/core/Behaviour.h"

namespace rkFW {

class EffectPool;

class EffectObject : public engine::Behaviour {
public:
    /// Called by the pool that made the object; the pool outlives its objects.
    void SetPool(EffectPool* owner) { pool = owner; }
    /// Replays the object's effects from the beginning and returns it to its pool after `seconds`
    /// of frame time (scaled; a paused game holds it).
    void Show(float seconds);

    void Update() override;
    void OnDestroy() override;

private:
    // Kept in double: the countdown sums many frame times.
    double seconds = 0;
    bool isCountDown = false;
    EffectPool* pool = nullptr;
};

}  // namespace rkFW
