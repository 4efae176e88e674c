#pragma once
// The pass to the components' members that only the physics world calls: their links to its
// records and the motion a body hands over before a step and gets back after it. Those members
// take a PhysicsKey, and only the module's own sources see its definition, so no other module can
// make one to call them.

namespace engine {

struct PhysicsKey {};

}  // namespace engine
