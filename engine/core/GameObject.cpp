/*
 * Builds, searches and tears down the tree of scene objects, each owned by its parent's transform
 * or, for a root, handed to the active scene. An object caches whether it and all its ancestors
 * are active; switching one refreshes the cached flags below it, then passes the change to the
 * world. A process-wide counter moves with each flag changed that way, and the searches pass over
 * inactive branches.
 */
#include "engine/core/GameObject.h"

#include <atomic>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

std::atomic<uint64_t>& ActivityChanges() {
    static std::atomic<uint64_t> changes{0};
    return changes;
}

// `first` must name the root itself; `rest` is looked up below it. Testing the found object alone
// is enough, since its flag covers its ancestors. An empty `rest`, as from "Canvas/", gives the
// root.
GameObject* FindByPath(GameObject& root, std::string_view first, std::string_view rest) {
    if (!root.activeInHierarchy() || root.name() != first) return nullptr;
    if (rest.empty()) return &root;
    Transform* found = root.transform().Find(rest);
    return found && found->gameObject().activeInHierarchy() ? &found->gameObject() : nullptr;
}

// Depth-first, an object before its children, so a parent wins over a descendant of the same name.
// An inactive object ends the search of its branch, as nothing below it can be active.
GameObject* FindByName(GameObject& object, std::string_view name) {
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name() == name) return &object;
    for (const auto& child : object.transform().children())
        if (GameObject* found = FindByName(*child, name)) return found;
    return nullptr;
}

GameObject* FindByTag(GameObject& object, std::string_view tag) {
    if (!object.activeInHierarchy()) return nullptr;
    if (object.CompareTag(tag)) return &object;
    for (const auto& child : object.transform().children())
        if (GameObject* found = FindByTag(*child, tag)) return found;
    return nullptr;
}
}  // namespace

GameObject::GameObject(std::string name) {
    SetName(std::move(name));
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->gameObject_ = this;
    transform->typeName_ = "Transform";
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, later ones before earlier ones, then components in reverse order.
    auto& children = transform_->children_;
    while (!children.empty()) children.pop_back();
    while (components_.size() > 1) components_.pop_back();
    // The Transform, first in the list since the constructor, goes last, so the destructors of the
    // other components still find it alive.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    if (parent) {
        object->transform_->parent_ = parent;
        // The new object's own flag is true, so the parent's cached flag alone decides this one.
        object->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        SceneManager::GetActiveScene().Adopt(std::move(owned));
    }
    return object;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " is outside 0..31; '" + name() + "' keeps layer " +
                   std::to_string(layer_));
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    // A watcher of the placement (the physics world) filters by layer too.
    transform_->ReportToWatchers();
}

uint64_t GameObject::activityVersion() { return ActivityChanges().load(std::memory_order_relaxed); }

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent_;
    const bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (active == activeInHierarchy_) return;  // the children's follow from an unchanged value
    activeInHierarchy_ = active;
    ++ActivityChanges();
    for (const auto& child : transform_->children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    if (!active) {
        std::vector<GameObject*> leaving;
        // Collected while the flags still read active; once they are refreshed, the objects
        // leaving could not be told from those already inactive. Deactivate comes last, so code it
        // runs reads the new flags.
        World::CollectActive(*this, leaving);
        activeSelf_ = false;
        RefreshActiveInHierarchy();
        World::Deactivate(leaving);
    } else {
        activeSelf_ = true;
        RefreshActiveInHierarchy();
        if (activeInHierarchy()) World::Activate(*this);
    }
}

Scene* GameObject::scene() const { return transform_->root().gameObject().rootScene_; }

Component* GameObject::AddComponent(std::unique_ptr<Component> component, std::string typeName, FrameHooks hooks) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->typeName_ = std::move(typeName);
    components_.push_back(std::move(component));
    // The back pointer, the type name and the place in the list are set by now, so Awake can
    // already reach the object and find this component on it.
    if (auto* behaviour = raw->AsBehaviour()) {
        behaviour->frameHooks_ = hooks;
        if (activeInHierarchy()) World::AwakeAndEnable(*behaviour);
    }
    return raw;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    // "Canvas/Top/Title" splits at its first slash into the root "Canvas" and the rest
    // "Top/Title"; a name without a slash is searched for at any depth.
    size_t slash = nameOrPath.find('/');
    World::ForEachRoot([&](GameObject& root) {
        if (slash == std::string_view::npos) {
            found = FindByName(root, nameOrPath);
        } else {
            found = FindByPath(root, nameOrPath.substr(0, slash), nameOrPath.substr(slash + 1));
        }
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::ForEachRoot([&](GameObject& root) {
        found = FindByTag(root, tag);
        return found == nullptr;
    });
    return found;
}

}  // namespace engine
