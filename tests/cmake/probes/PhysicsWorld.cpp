#include "engine/physics/internal/PhysicsWorld.h"
