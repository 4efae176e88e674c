#include "game/play/BaseRole.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "framework/core/NodeExtension.h"
#include "game/play/EventDispatch.h"
#include "game/play/LayerManager.h"
#include "framework/sound/SoundVibrationManager.h"
#include "game/play/RoleRagdoll.h"

void BaseRole::Fields(engine::FieldVisitor& visitor, BaseRole& role) {
    visitor.Field("actions", role.actions);
    visitor.Field("hitEffect", role.hitEffect);
}

void BaseRole::Awake() {
    // A copy of a live bystander brings its ragdoll switch along; it prepares itself as a new one.
    roleRagdoll = &rkFW::NodeExtension::CheckComponent<RoleRagdoll>(gameObject());
    roleAnimator = GetComponent<engine::Animator>();
    if (roleAnimator && !actions.empty()) {
        const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(actions.size()));
        roleAnimator->CrossFade(actions[static_cast<size_t>(pick)], 0);
    }
}

void BaseRole::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(LayerManager::Tag_Mower)) return;
    if (roleRagdoll->isRagdollEnable()) {
        isKill = true;
        roleRagdoll->ThrowUp();
        return;
    }
    roleRagdoll->HitUp(other.transform().position());
    // A further touch during the fling flings again but is the same hit: the level controller
    // must hear of each bystander once, or it would end the level twice.
    if (isKill) return;
    isKill = true;
    if (hitEffect) hitEffect->Play();
    rkFW::SoundVibrationManager::Instance().PlaySound("bystander_hit", 1.0f);
    EventDispatch::LevelHitRole();
}

void RegisterRoleComponents() {
    engine::ComponentRegistry::Register<BaseRole>("BaseRole");
    engine::ComponentRegistry::Register<RoleRagdoll>("RoleRagdoll");
}
