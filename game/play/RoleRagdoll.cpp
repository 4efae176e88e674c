#include "game/play/RoleRagdoll.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace {

/// Length of the straight rise of a fling, units: up and away from the mower at 45 degrees.
constexpr float riseDistance = 5.0f;
/// How much further away from the mower the figure comes down than where the rise ended, units.
constexpr float fallDistance = 2.5f;
/// Height at which a flung figure lands and turns into a ragdoll: its feet just above the lawn.
constexpr float landingHeight = 0.3f;
constexpr float riseSeconds = 0.5f;
constexpr float fallSeconds = 0.4f;
/// Upward acceleration a ragdoll's limbs get for one step when a mower touches it again.
constexpr float throwUpAcceleration = 3.0f;

}  // namespace

void RoleRagdoll::Awake() {
    mainRigibody = GetComponent<engine::Rigidbody>();
    roleAnimator = GetComponent<engine::Animator>();
    ragdollEnabled = false;
    for (engine::Rigidbody* body : gameObject().GetComponentsInChildren<engine::Rigidbody>()) {
        if (body == mainRigibody) continue;
        ragdollRigidbodys.push_back(body);
        body->isKinematic = true;
        engine::Collider* volume = body->GetComponent<engine::Collider>();
        if (volume) {
            volume->isTrigger = true;
        } else {
            engine::Log::Warning("RoleRagdoll: limb without a volume: '" + body->name() + "' of '" + name() + "'");
        }
        ragdollColliders.push_back(volume);
    }
}

void RoleRagdoll::HitUp(engine::Vector3 orgPoint) {
    if (roleAnimator) roleAnimator->CrossFade("spin", 0);
    engine::Transform& placement = transform();
    const engine::Vector3 position = placement.position();
    const engine::Vector3 away = (position - orgPoint).normalized();
    const engine::Vector3 rise = (away + engine::Vector3::up()).normalized();
    const engine::Vector3 top = position + rise * riseDistance;
    const engine::Vector3 landing = top + away * fallDistance;
    // A fling already under way gives way to the new one, which starts from where the figure is.
    engine::Tween::Kill(placement);
    engine::Sequence::Create()
        .Append(engine::Tween::Move(placement, top, riseSeconds).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tween::Move(placement, {landing.x, landingHeight, landing.z}, fallSeconds)
                    .SetEase(engine::Ease::InQuad))
        .OnComplete([this] { EnableRagdoll(); });
}

void RoleRagdoll::EnableRagdoll() {
    for (size_t k = 0; k < ragdollRigidbodys.size(); ++k) {
        ragdollRigidbodys[k]->isKinematic = false;
        if (ragdollColliders[k]) ragdollColliders[k]->isTrigger = false;
    }
    if (mainRigibody) {
        if (auto* ownVolume = GetComponent<engine::Collider>()) ownVolume->SetEnabled(false);
        mainRigibody->isKinematic = true;
    }
    ragdollEnabled = true;
    if (roleAnimator) StartCoroutine(DisableAnimatorAtEndOfFrame());
}

void RoleRagdoll::ThrowUp() {
    for (const engine::Ref<engine::Rigidbody>& body : ragdollRigidbodys)
        body->AddForce(engine::Vector3::up() * throwUpAcceleration, engine::ForceMode::Acceleration);
}

engine::Routine RoleRagdoll::DisableAnimatorAtEndOfFrame() {
    // The limbs belong to physics from the next step on; the animator must not pull them back.
    co_await engine::EndOfFrame();
    roleAnimator->SetEnabled(false);
}
