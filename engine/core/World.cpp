#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Every object of the tree, parents before children and earlier siblings first.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (const auto& child : root.transform().children()) CollectTree(*child, out);
}

std::vector<Behaviour*> BehavioursOf(const GameObject& object) {
    std::vector<Behaviour*> found;
    for (const auto& component : object.components())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) found.push_back(behaviour);
    return found;
}
}  // namespace

void World::ForEachRoot(const std::function<bool(GameObject&)>& visit) {
    std::vector<Scene*> scenes;
    SceneManager::State& loaded = SceneManager::state();
    for (const auto& scene : loaded.scenes_) scenes.push_back(scene.get());
    if (loaded.persistent_) scenes.push_back(loaded.persistent_.get());
    for (Scene* scene : scenes)
        for (GameObject* root : scene->GetRootGameObjects())
            if (!visit(*root)) return;
}

World::State& World::state() { return EngineContext::Current().Get<State>(); }

void World::Enqueue(Object* object) { state().destroyQueue_.emplace_back(object); }

void World::AddBehaviour(Behaviour* behaviour) {
    State& world = state();
    // Kept in creation order (instance ids grow with creation); objects built together arrive in
    // order, so the common case appends.
    auto before = [](const Behaviour* b, int32_t id) { return b == nullptr || b->GetInstanceID() < id; };
    if (world.behaviours_.empty() || before(world.behaviours_.back(), behaviour->GetInstanceID())) {
        behaviour->registryIndex_ = world.behaviours_.size();
        world.behaviours_.push_back(behaviour);
        return;
    }
    size_t at = 0;
    while (at < world.behaviours_.size() && before(world.behaviours_[at], behaviour->GetInstanceID())) ++at;
    world.behaviours_.insert(world.behaviours_.begin() + static_cast<std::ptrdiff_t>(at), behaviour);
    Reindex();
}

void World::RemoveBehaviour(Behaviour* behaviour) {
    State& world = state();
    size_t index = behaviour->registryIndex_;
    if (index < world.behaviours_.size() && world.behaviours_[index] == behaviour) {
        world.behaviours_[index] = nullptr;
        world.behavioursHaveGaps_ = true;
    }
}

void World::Reindex() {
    State& world = state();
    for (size_t i = 0; i < world.behaviours_.size(); ++i)
        if (world.behaviours_[i]) world.behaviours_[i]->registryIndex_ = i;
}

void World::CollectActive(GameObject& root, std::vector<GameObject*>& out) {
    if (!root.activeInHierarchy()) return;
    out.push_back(&root);
    for (const auto& child : root.transform().children()) CollectActive(*child, out);
}

void World::SafeCall(Behaviour& behaviour, const char* hook, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(std::string(hook) + " of " + behaviour.TypeName() + " on '" + behaviour.name() +
                   "' failed: " + error.what());
    }
}

void World::AwakeAndEnable(Behaviour& behaviour) {
    State& world = state();
    if (world.batchDepth_ > 0) {
        world.batchedActivations_.emplace_back(&behaviour.gameObject());
        return;
    }
    Ref<Behaviour> ref(&behaviour);
    if (!behaviour.awoken_) {
        behaviour.awoken_ = true;
        AddBehaviour(&behaviour);
        SafeCall(behaviour, "Awake", [&] { behaviour.Awake(); });
    }
    // Awake may have disabled, deactivated or destroyed it.
    if (ref && behaviour.enabled_ && !behaviour.enabledCalled_ && behaviour.gameObject().activeInHierarchy()) {
        behaviour.enabledCalled_ = true;
        SafeCall(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
    }
}

void World::Disable(Behaviour& behaviour) {
    if (!behaviour.enabledCalled_) return;
    behaviour.enabledCalled_ = false;
    SafeCall(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

void World::Activate(GameObject& object) {
    State& world = state();
    if (world.batchDepth_ > 0) {
        world.batchedActivations_.emplace_back(&object);
        return;
    }
    std::vector<GameObject*> tree;
    CollectActive(object, tree);
    std::vector<Ref<Behaviour>> behaviours;
    for (GameObject* go : tree)
        for (Behaviour* b : BehavioursOf(*go)) behaviours.emplace_back(b);
    for (const auto& ref : behaviours)
        if (Behaviour* b = ref.get(); b && b->gameObject().activeInHierarchy()) AwakeAndEnable(*b);
}

void World::Deactivate(const std::vector<GameObject*>& leaving) {
    std::vector<Ref<Behaviour>> behaviours;
    for (GameObject* go : leaving)
        for (Behaviour* b : BehavioursOf(*go)) behaviours.emplace_back(b);
    for (const auto& ref : behaviours) {
        Behaviour* b = ref.get();
        if (!b || b->gameObject().activeInHierarchy()) continue;
        b->StopAllCoroutines();
        Disable(*b);
    }
}

void World::RunStartsAndUpdates() {
    State& world = state();
    const size_t count = world.behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = world.behaviours_[i];
        if (b && !b->started_ && b->isActiveAndEnabled()) {
            b->started_ = true;
            SafeCall(*b, "Start", [b] { b->Start(); });
        }
    }
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = world.behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) SafeCall(*b, "Update", [b] { b->Update(); });
    }
}

void World::RunRoutines(RoutinePhase phase) {
    State& world = state();
    const size_t count = world.behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = world.behaviours_[i];
        if (b && !b->routines_.empty()) b->ResumeRoutines(phase);
    }
}

void World::RunLateUpdates() {
    State& world = state();
    const size_t count = world.behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = world.behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) SafeCall(*b, "LateUpdate", [b] { b->LateUpdate(); });
    }
}

void World::RunOnGUI() {
    State& world = state();
    const size_t count = world.behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = world.behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) SafeCall(*b, "OnGUI", [b] { b->OnGUI(); });
    }
}

void World::DestroyComponentNow(Component& component) {
    if (&component == &component.gameObject().transform()) {
        Log::Error("A Transform cannot be destroyed; destroy its GameObject instead ('" + component.name() + "')");
        return;
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        Ref<Behaviour> ref(behaviour);
        behaviour->StopAllCoroutines();
        Disable(*behaviour);
        if (ref && behaviour->awoken_) SafeCall(*behaviour, "OnDestroy", [behaviour] { behaviour->OnDestroy(); });
        if (!ref) return;
    }
    auto& components = component.gameObject().components_;
    auto it = std::find_if(components.begin(), components.end(),
                           [&](const auto& owned) { return owned.get() == &component; });
    if (it != components.end()) components.erase(it);
}

void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    const Ref<GameObject> self(object);
    object->destroyRequested_ = true;
    std::vector<GameObject*> tree;
    CollectTree(*object, tree);
    // Reverse creation order: children before parents, later siblings first.
    std::vector<Ref<Behaviour>> behaviours;
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        (*it)->destroyRequested_ = true;
        auto own = BehavioursOf(**it);
        for (auto b = own.rbegin(); b != own.rend(); ++b) behaviours.emplace_back(*b);
    }
    for (const auto& ref : behaviours) {
        if (Behaviour* b = ref.get()) {
            b->StopAllCoroutines();
            Disable(*b);
        }
    }
    for (const auto& ref : behaviours) {
        if (Behaviour* b = ref.get(); b && b->awoken_) SafeCall(*b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    if (self) object->transform().Detach();  // the returned owner deletes the tree here
}

void World::ProcessDestroyQueue() {
    State& world = state();
    while (!world.destroyQueue_.empty()) {
        auto queue = std::move(world.destroyQueue_);
        world.destroyQueue_.clear();
        for (const auto& ref : queue) {
            Object* object = ref.get();
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                DestroyImmediate(go);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(*component);
            }
        }
    }
    if (world.behavioursHaveGaps_) {
        world.behaviours_.erase(std::remove(world.behaviours_.begin(), world.behaviours_.end(), nullptr), world.behaviours_.end());
        world.behavioursHaveGaps_ = false;
        Reindex();
    }
}

void World::Clear() {
    State& world = state();
    std::vector<Ref<GameObject>> roots;
    ForEachRoot([&](GameObject& root) {
        roots.emplace_back(&root);
        return true;
    });
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyImmediate(it->get());
    world.destroyQueue_.clear();
    world.batchedActivations_.clear();
    world.behaviours_.clear();
    world.behavioursHaveGaps_ = false;
}

ActivationBatch::ActivationBatch() { ++World::state().batchDepth_; }

ActivationBatch::~ActivationBatch() {
    World::State& world = World::state();
    if (--world.batchDepth_ > 0) return;
    auto pending = std::move(world.batchedActivations_);
    world.batchedActivations_.clear();
    for (const auto& ref : pending)
        if (GameObject* go = ref.get(); go && go->activeInHierarchy()) World::Activate(*go);
}

}  // namespace engine
