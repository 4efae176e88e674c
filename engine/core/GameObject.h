#pragma once
// A node of a scene: name, tag, layer, active flag, a Transform and the components it owns.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class Component;
class Scene;
class Transform;
template <class T> T* ComponentAs(Component* component);

class GameObject : public Object {
public:
    /// Creates an active object under `parent`, or as a root of the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// 0..31; other values are refused and logged.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    /// Kept up to date by SetActive and SetParent, so reading it costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Changes whenever some object's activeInHierarchy changes, so that a reader of thousands of
    /// objects (the renderer) can keep what it read while this stays the same.
    static uint64_t activityVersion();
    /// Activating runs Awake/OnEnable where due; deactivating runs OnDisable and stops the routines
    /// of every behaviour that leaves the active hierarchy.
    void SetActive(bool active);
    /// The scene whose tree holds this object.
    Scene* scene() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = component.get();
        AddComponent(std::move(component), SimpleTypeName<T>(), FrameHooks::Of<T>());
        return raw;
    }
    /// Adds a component built elsewhere (the component registry uses this); `hooks` are the
    /// per-frame hooks of its type when it is a Behaviour. Awake and OnEnable run now when the
    /// object is active, unless an ActivationBatch is open.
    Component* AddComponent(std::unique_ptr<Component> component, std::string typeName,
                            FrameHooks hooks = FrameHooks::All());

    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) found.push_back(t);
        return found;
    }
    /// Depth-first, this object first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// First active object with this name, or with this path of names ("Canvas/Top"), in any
    /// loaded scene; null when none.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    explicit GameObject(std::string name);

    Transform* transform_ = nullptr;
    Scene* rootScene_ = nullptr;  // set on roots only
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // this and every ancestor active
    std::vector<std::unique_ptr<Component>> components_;

    /// Recomputes activeInHierarchy from the parent's, and below while it changes.
    void RefreshActiveInHierarchy();
    template <class T, class F> void VisitTree(bool includeInactive, F&& visit) const;
};

/// First active component of type T in the loaded scenes (depth-first, scenes in load order).
template <class T> T* FindObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

template <class T, class F>
void GameObject::VisitTree(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy()) return;
    if (!visit(*this)) return;
    for (const auto& child : transform_->children())
        if (includeInactive || child->activeSelf()) child->template VisitTree<T>(includeInactive, visit);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitTree<T>(includeInactive, [&](const GameObject& go) {
        found = go.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitTree<T>(includeInactive, [&](const GameObject& go) {
        for (T* t : go.GetComponents<T>()) found.push_back(t);
        return true;
    });
    return found;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

template <class T> T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    World::ForEachRoot([&](GameObject& root) {
        if (!found) found = root.GetComponentInChildren<T>(includeInactive);
        return found == nullptr;
    });
    return found;
}

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    World::ForEachRoot([&](GameObject& root) {
        for (T* t : root.GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
        return true;
    });
    return found;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
