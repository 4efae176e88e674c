/*
 * Runs the lifecycle of behaviours: Awake, OnEnable, Start, the per-frame hooks, OnDisable and
 * OnDestroy. Activation goes through Activate and AwakeAndEnable, which on first waking puts a
 * behaviour into the per-pass lists; the frame stages then work from those lists. Leaving a list
 * writes a null gap, and ProcessDestroyQueue closes the gaps after emptying the destroy queue, so
 * it belongs outside the passes. Hooks may destroy or deactivate objects, which is why behaviours
 * gathered from a tree are held as Refs and checked again before their hooks run.
 */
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

// A snapshot in component order; callers wrap the pointers in Refs before they run hooks, since a
// hook can delete a component.
std::vector<Behaviour*> BehavioursOf(const GameObject& object) {
    std::vector<Behaviour*> found;
    for (const auto& component : object.components())
        if (auto* behaviour = component->AsBehaviour()) found.push_back(behaviour);
    return found;
}
}  // namespace

void World::ForEachRoot(const std::function<bool(GameObject&)>& visit) {
    std::vector<Scene*> scenes;
    SceneManager::State& loaded = SceneManager::state();
    // Copied first, so that a `visit` that loads another scene does not disturb a loop over the
    // scene list itself.
    for (const auto& scene : loaded.scenes_) scenes.push_back(scene.get());
    if (loaded.persistent_) scenes.push_back(loaded.persistent_.get());
    for (Scene* scene : scenes)
        for (GameObject* root : scene->GetRootGameObjects())
            if (!visit(*root)) return;
}

World::State& World::state() { return EngineContext::Current().Get<State>(); }

// Only notes the object; it stays alive until ProcessDestroyQueue reaches it.
void World::Enqueue(Object* object) { state().destroyQueue_.emplace_back(object); }

void World::AddBehaviour(Behaviour* behaviour) {
    const FrameHooks hooks = behaviour->frameHooks_;
    if (hooks.NeedsStart()) Join(*behaviour, FramePass::Start);
    for (FramePass pass : {FramePass::Update, FramePass::LateUpdate, FramePass::OnGUI})
        if (hooks.Has(pass)) Join(*behaviour, pass);
}

void World::RemoveBehaviour(Behaviour* behaviour) {
    for (size_t pass = 0; pass < framePassCount; ++pass) Leave(*behaviour, static_cast<FramePass>(pass));
}

void World::RoutinesBegan(Behaviour* behaviour) { Join(*behaviour, FramePass::Routines); }

void World::RoutinesEnded(Behaviour* behaviour) { Leave(*behaviour, FramePass::Routines); }

void World::Join(Behaviour& behaviour, FramePass pass) {
    const auto which = static_cast<size_t>(pass);
    // Joining twice leaves the first entry as it is, so a behaviour stands at most once in each
    // list.
    if (behaviour.listIndex_[which] != Behaviour::notListed) return;
    std::vector<Behaviour*>& list = state().lists_[which];
    // Kept in creation order (instance ids grow with creation); the newest usually joins last, so
    // the place is sought from the end, over the gaps.
    size_t at = list.size();
    while (at > 0 && (list[at - 1] == nullptr || list[at - 1]->GetInstanceID() > behaviour.GetInstanceID())) --at;
    // With ids 3, gap, 9 in the list, a behaviour with id 5 steps back over 9 and the gap and
    // stops at 3, giving 3, 5, gap, 9.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), &behaviour);
    // Entries behind the insertion point have moved by one, and Leave finds a behaviour by its
    // stored index, so the indices must be renewed here.
    for (size_t i = at; i < list.size(); ++i)
        if (list[i]) list[i]->listIndex_[which] = i;
}

void World::Leave(Behaviour& behaviour, FramePass pass) {
    const auto which = static_cast<size_t>(pass);
    size_t& index = behaviour.listIndex_[which];
    if (index == Behaviour::notListed) return;
    State& world = state();
    std::vector<Behaviour*>& list = world.lists_[which];
    if (index < list.size() && list[index] == &behaviour) {
        // Nulled rather than erased, so that the entries behind it keep their indices while a pass
        // is walking the list.
        list[index] = nullptr;
        world.listsHaveGaps_ = true;
    }
    index = Behaviour::notListed;
}

void World::CompactLists() {
    State& world = state();
    if (!world.listsHaveGaps_) return;
    world.listsHaveGaps_ = false;
    for (size_t which = 0; which < framePassCount; ++which) {
        std::vector<Behaviour*>& list = world.lists_[which];
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        // No nulls are left at this point, so each entry can be dereferenced; its stored index has
        // to follow its new place.
        for (size_t i = 0; i < list.size(); ++i) list[i]->listIndex_[which] = i;
    }
}

size_t World::PassSize(FramePass pass) {
    const std::vector<Behaviour*>& list = state().lists_[static_cast<size_t>(pass)];
    return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const Behaviour* b) { return b != nullptr; }));
}

void World::CollectActive(GameObject& root, std::vector<GameObject*>& out) {
    // An inactive object makes everything below it inactive in the hierarchy, so the whole branch
    // is skipped.
    if (!root.activeInHierarchy()) return;
    out.push_back(&root);
    for (const auto& child : root.transform().children()) CollectActive(*child, out);
}

template <class Call>
void World::SafeCall(Behaviour& behaviour, const char* hook, const Call& call) {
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
        // Notes the game object, not the single behaviour; when the last batch closes, Activate
        // looks up the behaviours again.
        world.batchedActivations_.emplace_back(&behaviour.gameObject());
        return;
    }
    Ref<Behaviour> ref(&behaviour);
    if (!behaviour.awoken_) {
        // Set before the hook, so that an activation triggered from inside Awake does not run
        // Awake a second time.
        behaviour.awoken_ = true;
        AddBehaviour(&behaviour);
        SafeCall(behaviour, "Awake", [&] { behaviour.Awake(); });
    }
    // Awake may have disabled, deactivated or destroyed it.
    if (ref && behaviour.enabled_ && !behaviour.enabledCalled_ && behaviour.gameObject().activeInHierarchy()) {
        // Remembers that OnEnable was called, so it is not repeated, and Disable calls OnDisable
        // only after a matching OnEnable.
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
    // The behaviours are gathered before the first hook runs, so what hooks add to the tree is not
    // picked up by this loop; what they destroy or deactivate is skipped by the check below.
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
        // An earlier OnDisable may have deleted this behaviour or made its object active again; in
        // both cases it is left alone.
        if (!b || b->gameObject().activeInHierarchy()) continue;
        b->StopAllCoroutines();
        Disable(*b);
    }
}

void World::RunStartsAndUpdates() {
    State& world = state();
    std::vector<Behaviour*>& starts = world.lists_[static_cast<size_t>(FramePass::Start)];
    std::vector<Behaviour*>& updates = world.lists_[static_cast<size_t>(FramePass::Update)];
    // Behaviours created from here on wait for the next frame.
    const size_t startCount = starts.size();
    const size_t updateCount = updates.size();
    for (size_t i = 0; i < startCount; ++i) {
        Behaviour* b = starts[i];
        // A disabled or inactive behaviour keeps its place in the Start list and is started in the
        // first frame that finds it active and enabled.
        if (b && b->isActiveAndEnabled()) {
            b->started_ = true;
            Leave(*b, FramePass::Start);
            SafeCall(*b, "Start", [b] { b->Start(); });
        }
    }
    for (size_t i = 0; i < updateCount; ++i) {
        Behaviour* b = updates[i];
        // Start ran in the loop above, so the first Update can come in the same frame; started_
        // holds back those still waiting for their Start.
        if (b && b->started_ && b->isActiveAndEnabled()) SafeCall(*b, "Update", [b] { b->Update(); });
    }
}

void World::RunRoutines(RoutinePhase phase) {
    // A snapshot, so that a behaviour whose first routine starts during the pass is not visited
    // twice when it joins before the one running.
    const std::vector<Behaviour*>& list = state().lists_[static_cast<size_t>(FramePass::Routines)];
    std::vector<Ref<Behaviour>> owners;
    owners.reserve(list.size());
    for (Behaviour* b : list)
        if (b) owners.emplace_back(b);
    // Routines resumed earlier in this pass may have destroyed this owner or ended its routines,
    // so both are checked again.
    for (const auto& ref : owners)
        if (Behaviour* b = ref.get(); b && !b->routines_.empty()) b->ResumeRoutines(phase);
}

void World::RunHook(FramePass pass, const char* hook, void (Behaviour::*call)()) {
    std::vector<Behaviour*>& list = state().lists_[static_cast<size_t>(pass)];
    // The count is fixed before the first hook, so entries appended during the pass are not
    // reached until the next one.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = list[i];
        if (b && b->started_ && b->isActiveAndEnabled()) SafeCall(*b, hook, [b, call] { (b->*call)(); });
    }
}

void World::RunLateUpdates() { RunHook(FramePass::LateUpdate, "LateUpdate", &Behaviour::LateUpdate); }

void World::RunOnGUI() { RunHook(FramePass::OnGUI, "OnGUI", &Behaviour::OnGUI); }

void World::DestroyComponentNow(Component& component) {
    if (&component == &component.gameObject().transform()) {
        Log::Error("A Transform cannot be destroyed; destroy its GameObject instead ('" + component.name() + "')");
        return;
    }
    if (auto* behaviour = component.AsBehaviour()) {
        Ref<Behaviour> ref(behaviour);
        behaviour->StopAllCoroutines();
        Disable(*behaviour);
        if (ref && behaviour->awoken_) SafeCall(*behaviour, "OnDestroy", [behaviour] { behaviour->OnDestroy(); });
        // A hook may already have destroyed the component, and then `component` must not be
        // touched any more.
        if (!ref) return;
    }
    auto& components = component.gameObject().components_;
    // Searched after the hooks, because they may have changed the component list and moved the
    // entry.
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
    // Two loops, so that OnDisable has been dealt with across the whole tree before the first
    // OnDestroy runs.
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
        // The queue is moved out because OnDestroy hooks can enqueue more objects while it is
        // being walked; the outer loop repeats until a round adds nothing.
        auto queue = std::move(world.destroyQueue_);
        world.destroyQueue_.clear();
        for (const auto& ref : queue) {
            Object* object = ref.get();
            // An object queued twice, or one that already went with its parent, reads as null
            // here.
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                DestroyImmediate(go);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(*component);
            }
        }
    }
    // Closing gaps shifts entries, so it is done last, when the hooks of this stage have run.
    CompactLists();
}

void World::Clear() {
    State& world = state();
    std::vector<Ref<GameObject>> roots;
    ForEachRoot([&](GameObject& root) {
        roots.emplace_back(&root);
        return true;
    });
    // Roots go in reverse order of the visit, so those of the persistent scene go first. A root
    // that an earlier hook destroyed reads as null, which DestroyImmediate ignores.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyImmediate(it->get());
    world.destroyQueue_.clear();
    world.batchedActivations_.clear();
    for (auto& list : world.lists_) {
        // A behaviour still listed here is marked as not listed, otherwise Join would later take
        // it for a member and refuse to add it.
        for (Behaviour* b : list)
            if (b) b->listIndex_.fill(Behaviour::notListed);
        list.clear();
    }
    world.listsHaveGaps_ = false;
}

ActivationBatch::ActivationBatch() { ++World::state().batchDepth_; }

ActivationBatch::~ActivationBatch() {
    World::State& world = World::state();
    // Batches nest by count; only the outermost one, which brings the depth back to 0, runs the
    // held activations.
    if (--world.batchDepth_ > 0) return;
    auto pending = std::move(world.batchedActivations_);
    world.batchedActivations_.clear();
    // An object noted several times is activated several times, but awoken_ and enabledCalled_
    // keep its hooks from repeating.
    for (const auto& ref : pending)
        if (GameObject* go = ref.get(); go && go->activeInHierarchy()) World::Activate(*go);
}

}  // namespace engine
