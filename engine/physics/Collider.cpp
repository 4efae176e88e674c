/*
 * Ties a collider's enabled life to its record in the physics world: enabling hands it over,
 * disabling or destruction takes it back, and record_ tells whether the world holds it. MarkBuilt
 * keeps the shape, trigger flag and layer the world used, so that a later check can tell whether
 * they still match.
 */
#include "engine/physics/Collider.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsKey.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    // Normally gone by OnDisable; a collider deleted without it must not leave a dangling record.
    if (record_) {
        if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveCollider(*this);
    }
}

// A Rigidbody without a world record is passed over and the walk goes on to the parent, so the
// nearest simulated body wins, starting with the collider's own object.
Rigidbody* Collider::attachedRigidbody() const {
    // Asked at every step for each collider that moves: walks the components without collecting.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* body = ComponentAs<Rigidbody>(component.get()); body && body->record(PhysicsKey{}))
                return body;
    return nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) {
        world->AddCollider(*this);
    } else {
        Log::Error("Collider on '" + name() + "' is not simulated: physics needs a running Application");
    }
}

void Collider::OnDisable() {
    // Null when no world took the collider in or it has already been removed.
    if (!record_) return;
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveCollider(*this);
}

void Collider::MarkBuilt(const PhysicsKey&, const ColliderShape& shape, int layer) {
    builtShape_ = shape;
    builtTrigger_ = isTrigger;
    builtLayer_ = layer;
}

bool Collider::ChangedSinceBuilt(const PhysicsKey&) const {
    return isTrigger != builtTrigger_ || gameObject().layer() != builtLayer_ || Shape() != builtShape_;
}

void Collider::BaseFields(FieldVisitor& visitor, Collider& collider) {
    visitor.Field("center", collider.center);
    visitor.Field("isTrigger", collider.isTrigger);
}

}  // namespace engine
