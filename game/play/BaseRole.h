#pragma once
// A bystander doing exercises on its mat: plays one of its exercise animations and, when a mower
// touches it, bursts its hit effect, is knocked over as a ragdoll and announces the hit with
// "LevelHitRoleEvent".
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
}  // namespace engine

class RoleRagdoll;

class BaseRole : public engine::Behaviour {
public:
    /// Attached to the bystander's object when it is created.
    engine::Ref<RoleRagdoll> roleRagdoll;
    /// The figure's own animator.
    engine::Ref<engine::Animator> roleAnimator;
    /// The exercise states, one of which is picked at random when the bystander is created.
    std::vector<std::string> actions{"act1", "act2", "act3"};
    /// The burst played where the bystander stands when it is hit (prefab data; may be null).
    engine::Ref<engine::ParticleSystem> hitEffect;

    static void Fields(engine::FieldVisitor& visitor, BaseRole& role);

    /// Attaches the ragdoll switch, finds the animator and starts a random exercise.
    void Awake() override;
    /// A touch by a mower's cutting volume knocks the bystander over.
    void OnTriggerEnter(engine::Collider& other) override;

    /// The bystander has been hit by a mower.
    bool IsKill() const { return isKill; }

private:
    bool isKill = false;
};

/// Makes BaseRole and RoleRagdoll known to scene data; the game's component registration calls it
/// once.
void RegisterRoleComponents();
