#pragma once
// Makes the physics components known to scene files, prefabs and Instantiate.

namespace engine {

/// Registers BoxCollider, SphereCollider, CapsuleCollider, Rigidbody, HingeJoint and
/// CharacterJoint under their class names. Safe to call more than once.
void RegisterPhysicsComponents();

}  // namespace engine
