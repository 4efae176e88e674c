#pragma once
// Copies of live objects and of prefabs. A copy is made by writing the tree in the object-tree
// format and building a new tree from it: serialised fields are copied, all other fields start
// from their constructor values, references into the copied tree point into the copy and
// references out of it keep their targets. Awake and OnEnable of the copy run after every field
// is set, before Instantiate returns (or at the end of an enclosing ActivationBatch).
#include <concepts>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Prefab;
class Transform;

/// A copy of `original` and its children, named "<name>(Clone)". Under `parent` it keeps the
/// original's local placement; without one it becomes a root of the active scene at the
/// original's world position and rotation.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
/// A copy placed at the world `position` and `rotation`.
GameObject* Instantiate(GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

/// A live copy of a prefab's tree, named "<name>(Clone)", with the prefab's placement under
/// `parent` (null: as a root of the active scene). Null when the prefab's root cannot be built.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

/// Copies the object that holds `component` (see Instantiate(GameObject&, Transform*)) and
/// returns the copy's corresponding component; null when the component's type is not registered.
Component* InstantiateComponent(Component& component, Transform* parent = nullptr);

/// As InstantiateComponent, typed: `Instantiate(*marker)` returns the copy's Marker.
template <class T>
T* Instantiate(T& component, Transform* parent = nullptr) requires std::derived_from<T, Component> {
    return dynamic_cast<T*>(InstantiateComponent(component, parent));
}

}  // namespace engine
