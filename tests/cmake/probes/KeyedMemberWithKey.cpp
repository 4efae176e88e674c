// Takes a body's queued forces with the key's definition at hand, as the physics world does.
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsKey.h"

void TakeForces(engine::Rigidbody& body) { body.TakeQueuedForces(engine::PhysicsKey{}); }
