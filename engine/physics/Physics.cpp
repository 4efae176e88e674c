/*
 * Forwards the static physics settings and queries to the one PhysicsWorld. Setters that need a
 * place to keep their value use Current(), which can create the world while an Application runs;
 * without one the call has no effect. Reads, casts, syncing and removing the ground use Existing()
 * and fall back to a default or do nothing when there is no world.
 */
#include "engine/physics/Physics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {
namespace {

// The answer of gravity() while no world exists; it must stay equal to the value a new world
// starts with.
constexpr Vector3 DefaultGravity{0, -9.81f, 0};

// Each layer is one bit of a 32-bit mask, hence 0..31. The message names both layers even if only
// one is out of range.
bool ValidLayers(int a, int b) {
    if (a >= 0 && a < 32 && b >= 0 && b < 32) return true;
    Log::Error("IgnoreLayerCollision: layers are 0..31, not " + std::to_string(a) + " and " + std::to_string(b));
    return false;
}

std::vector<RaycastHit> Cast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                             QueryTriggerInteraction triggers, bool nearestOnly) {
    // A cast does not make a world: without one there is nothing to hit.
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (!world) return {};
    return world->Raycast({origin, direction, maxDistance, layerMask, triggers}, nearestOnly);
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    // The world sorts the hits by distance before it cuts the list to one, so the front is the
    // nearest.
    std::vector<RaycastHit> hits = Cast(origin, direction, maxDistance, layerMask, triggers, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return Cast(origin, direction, maxDistance, layerMask, triggers, false);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayers(a, b)) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetLayersCollide(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* world = PhysicsWorld::Existing();
    // Without a world, or with a layer out of range, the answer is false and nothing is logged,
    // unlike in the setter.
    return world && a >= 0 && a < 32 && b >= 0 && b < 32 && !world->LayersCollide(a, b);
}

void Physics::SetGround(float y) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGround(y);
}

void Physics::RemoveGround() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->SetGround(std::nullopt);
}

std::optional<float> Physics::ground() {
    PhysicsWorld* world = PhysicsWorld::Existing();
    return world ? world->ground() : std::nullopt;
}

Vector3 Physics::gravity() {
    PhysicsWorld* world = PhysicsWorld::Existing();
    return world ? world->gravity() : DefaultGravity;
}

void Physics::SetGravity(Vector3 gravity) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* world = PhysicsWorld::Existing();
    // True without a world, matching the documented default.
    return !world || world->queriesHitTriggers;
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->queriesHitTriggers = hit;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->SyncTransforms();
}

}  // namespace engine
