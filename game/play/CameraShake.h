#pragma once
// Shakes the camera it sits on for a moment whenever a bystander is hit, so that a hit is felt
// at once. The shake is a fading wobble across the view around the camera's place and draws no
// random numbers, so a run still plays out the same for a seed.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

class CameraShake : public engine::Behaviour {
public:
    /// Seconds a shake lasts.
    float duration = 0.3f;
    /// Largest offset from the camera's place at the start of a shake, units.
    float amplitude = 0.5f;
    /// Wobbles per second.
    float frequency = 16;

    static void Fields(engine::FieldVisitor& visitor, CameraShake& shake);

    /// Listens for "LevelHitRoleEvent" while enabled.
    void OnEnable() override;
    /// Stops listening and puts the camera back in its place.
    void OnDisable() override;

    /// Starts a shake; one already under way starts over from the camera's place.
    void Shake();
    bool isShaking() const { return shaking; }

private:
    engine::Vector3 restPosition;
    bool shaking = false;
    engine::Coroutine shakeRoutine;

    engine::Routine ShakeOverTime();
    void StopShaking();
};
