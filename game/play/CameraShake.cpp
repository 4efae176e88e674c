/*
 * Moves the camera around a stored rest position from a coroutine that the hit event starts. While
 * shaking is set, restPosition holds the camera's true place and the transform only an offset one.
 * A restart therefore puts the camera back first and reads its place afterwards; the other way
 * round, each restart could shift the camera for good.
 */
#include "game/play/CameraShake.h"

#include <cmath>
#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/core/EventManager.h"
#include "game/play/EventDefine.h"

namespace {
using Handler = rkFW::EventManager::Handler;
// The wobble across the view runs a little faster than the one up it, so the two never line up
// into a straight back-and-forth.
constexpr float upFrequencyRatio = 1.37f;
}  // namespace

void CameraShake::Fields(engine::FieldVisitor& visitor, CameraShake& shake) {
    visitor.Field("duration", shake.duration);
    visitor.Field("amplitude", shake.amplitude);
    visitor.Field("frequency", shake.frequency);
}

void CameraShake::OnEnable() {
    rkFW::EventManager::Instance().RegisterEvent(std::string(EventDefine::LevelHitRoleEvent),
                                                 Handler::Bind<&CameraShake::Shake>(this));
}

void CameraShake::OnDisable() {
    rkFW::EventManager::Instance().RemoveEvent(std::string(EventDefine::LevelHitRoleEvent),
                                               Handler::Bind<&CameraShake::Shake>(this));
    StopShaking();
}

void CameraShake::Shake() {
    StopShaking();
    restPosition = transform().position();
    shaking = true;
    shakeRoutine = StartCoroutine(ShakeOverTime());
}

void CameraShake::StopShaking() {
    // With no shake under way restPosition may be out of date or never set, so the camera must not
    // be moved to it.
    if (!shaking) return;
    if (shakeRoutine) StopCoroutine(shakeRoutine);
    shakeRoutine = {};
    transform().SetPosition(restPosition);
    shaking = false;
}

engine::Routine CameraShake::ShakeOverTime() {
    for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime()) {
        // The reach fades in a straight line: an amplitude of 0.5 over 0.3 seconds leaves 0.25
        // after 0.15 seconds. Both sines begin at 0, so the shake starts from the rest position
        // without a jump.
        const float reach = amplitude * (1 - elapsed / duration);
        const float phase = 2 * engine::Mathf::PI * frequency * elapsed;
        const engine::Vector3 offset = transform().right() * (reach * std::sin(phase)) +
                                       transform().up() * (reach * std::sin(phase * upFrequencyRatio));
        transform().SetPosition(restPosition + offset);
        co_await engine::NextFrame();
    }
    // The last offset applied is rarely zero, so the exact place is restored before the flag is
    // cleared.
    transform().SetPosition(restPosition);
    shaking = false;
}
