/*
 * Registers the concrete physics component types with the component registry, each under its class
 * name as a string. The abstract bases Collider and Joint are left out because neither can be
 * instantiated; a new concrete type needs its own line here.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<HingeJoint>("HingeJoint");
    ComponentRegistry::Register<CharacterJoint>("CharacterJoint");
}

}  // namespace engine
