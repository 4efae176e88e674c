// Takes a body's queued forces, which only the physics world may do.
#include "engine/physics/Rigidbody.h"

void TakeForces(engine::Rigidbody& body) { body.TakeQueuedForces(engine::PhysicsKey{}); }
