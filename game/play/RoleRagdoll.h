#pragma once
// Switches a bystander between its animated pose (limbs kinematic triggers moved by the animator)
// and a ragdoll of loose jointed bodies, and performs the fling that knocks it over.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

class RoleRagdoll : public engine::Behaviour {
public:
    /// The limbs' bodies, in the order the engine lists them (the figure's own body excluded).
    std::vector<engine::Ref<engine::Rigidbody>> ragdollRigidbodys;
    /// The limbs' volumes, index-matched with ragdollRigidbodys.
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;

    /// Collects the limbs and makes each a kinematic trigger that follows the animation.
    void Awake() override;

    /// Spins the figure and flings it up and away from `orgPoint` (0.5 s up, 0.4 s down to a
    /// height of 0.3), then lets it fall as a ragdoll.
    void HitUp(engine::Vector3 orgPoint);
    /// Hands the limbs to physics; the figure's own volume goes off and the animator stops at the
    /// end of the frame.
    void EnableRagdoll();
    /// Pushes every limb upward with 3 units/s² for one physics step.
    void ThrowUp();
    /// The figure has become a ragdoll.
    bool isRagdollEnable() const { return ragdollEnabled; }

private:
    engine::Ref<engine::Rigidbody> mainRigibody;
    engine::Ref<engine::Animator> roleAnimator;
    bool ragdollEnabled = false;

    engine::Routine DisableAnimatorAtEndOfFrame();
};
