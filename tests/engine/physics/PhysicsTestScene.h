#pragma once
// Builders shared by the physics tests: objects with colliders and bodies, and a journal of the
// trigger messages behaviours hear.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

/// Trigger messages in delivery order: "<listener> enter <other>" / "<listener> exit <other>".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// Writes every trigger message its object hears to the journal.
class TriggerRecorder : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override { Journal().push_back(name() + " enter " + other.name()); }
    void OnTriggerExit(engine::Collider& other) override { Journal().push_back(name() + " exit " + other.name()); }
};

inline engine::GameObject* MakeObject(const std::string& name, engine::Vector3 position, int layer = 0,
                                      engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform().SetPosition(position);
    object->SetLayer(layer);
    return object;
}

inline engine::BoxCollider* AddBox(engine::GameObject* object, engine::Vector3 size, bool trigger) {
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
}

inline engine::SphereCollider* AddSphere(engine::GameObject* object, float radius, bool trigger) {
    auto* sphere = object->AddComponent<engine::SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = trigger;
    return sphere;
}

inline engine::Rigidbody* AddBody(engine::GameObject* object, bool kinematic) {
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->isKinematic = kinematic;
    return body;
}

/// A recorded box collider at `position`.
inline engine::GameObject* MakeBox(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                                   bool trigger, int layer = 0) {
    engine::GameObject* object = MakeObject(name, position, layer);
    AddBox(object, size, trigger);
    object->AddComponent<TriggerRecorder>();
    return object;
}

/// A recorded sphere on a kinematic body, like a mower's cutting volume.
inline engine::GameObject* MakeMover(const std::string& name, engine::Vector3 position, float radius,
                                     bool trigger = true, int layer = 0) {
    engine::GameObject* object = MakeObject(name, position, layer);
    AddSphere(object, radius, trigger);
    AddBody(object, true);
    object->AddComponent<TriggerRecorder>();
    return object;
}

}  // namespace physics_test
