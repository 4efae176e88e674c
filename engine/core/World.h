#pragma once
// The engine's bookkeeping of live objects: the slot table behind checked handles, for each pass of
// the frame the behaviours that take part in it in creation order, the deferred-destroy queue and
// the lifecycle calls. Used by the engine itself;
// game code uses GameObject, Object and Ref.
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/ObjectSlots.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Transform;
template <class T>
class Ref;

class World {
public:
    /// Visits the roots of every loaded scene (scenes in load order, the persistent scene last);
    /// stops when `visit` returns false.
    static void ForEachRoot(const std::function<bool(GameObject&)>& visit);

    /// The object `handle` names, or null once it is gone; what Ref reads through.
    static Object* Find(ObjectHandle handle) { return slots_.Find(handle); }

    // The application's own frame stages (see FrameStage).
    static void RunStartsAndUpdates();
    static void RunRoutines(RoutinePhase phase);
    static void RunLateUpdates();
    static void RunOnGUI();
    /// Carries out every queued destroy, including those queued by OnDestroy hooks.
    static void ProcessDestroyQueue();

    /// Destroys an object and its children now, with their OnDisable and OnDestroy hooks.
    static void DestroyImmediate(GameObject* object);
    /// Destroys every object of every scene now (application shutdown).
    static void Clear();

    /// How many behaviours the given pass visits each frame (gaps of removed ones not counted).
    static size_t PassSize(FramePass pass);

private:
    friend class Object;
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend class ActivationBatch;

    static void Enqueue(Object* object);
    /// Puts an awoken behaviour into the lists of the hooks its type overrides.
    static void AddBehaviour(Behaviour* behaviour);
    /// Takes a behaviour out of every list (it is being deleted).
    static void RemoveBehaviour(Behaviour* behaviour);
    /// A behaviour's first running routine puts it into the routine pass; its last one's end
    /// takes it out.
    static void RoutinesBegan(Behaviour* behaviour);
    static void RoutinesEnded(Behaviour* behaviour);
    static void Join(Behaviour& behaviour, FramePass pass);
    static void Leave(Behaviour& behaviour, FramePass pass);
    /// Closes the gaps that left behaviours left in the lists.
    static void CompactLists();

    /// Every object under `root` (itself included) that is active in the hierarchy, parents first.
    static void CollectActive(GameObject& root, std::vector<GameObject*>& out);
    /// Runs Awake/OnEnable for every behaviour under `object` that is active in the hierarchy.
    static void Activate(GameObject& object);
    /// Runs OnDisable and stops routines for the given behaviours' objects that left the hierarchy.
    static void Deactivate(const std::vector<GameObject*>& leaving);
    static void AwakeAndEnable(Behaviour& behaviour);
    /// Calls `call` on every started, active and enabled behaviour of `pass`, in creation order.
    static void RunHook(FramePass pass, const char* hook, void (Behaviour::*call)());
    static void Disable(Behaviour& behaviour);
    static void DestroyComponentNow(Component& component);
    /// Calls a behaviour's hook, logging (not propagating) what it throws so one faulty
    /// component cannot stop the frame. Called directly rather than through a std::function: it
    /// runs for every hook of every frame, and the wrapping cost more than most hooks.
    template <class Call>
    static void SafeCall(Behaviour& behaviour, const char* hook, const Call& call);

    // Every object takes a slot, also one made while no Application runs (a component built on
    // its own, a test's scene): the table is not reset when an Application ends, so a handle kept
    // across two of them (a static singleton's) still reads as gone in the second.
    static inline ObjectSlots slots_;
    /// What the world keeps, one per context (see EngineContext).
    struct State {
        /// Per pass, its behaviours in creation order; a behaviour that left is a null gap until
        /// the end of the frame, so that a pass under way keeps its indices.
        std::array<std::vector<Behaviour*>, framePassCount> lists_;
        bool listsHaveGaps_ = false;
        std::vector<Ref<Object>> destroyQueue_;
        std::vector<Ref<Transform>> movedWatched_;
        int batchDepth_ = 0;
        std::vector<Ref<GameObject>> batchedActivations_;
    };
    /// The running application's state (the detached context's outside one).
    static State& state();
};

/// While alive, Awake/OnEnable of newly built objects are held back; when the last batch closes
/// they run in creation order. Scene and prefab building use this so every object and field of
/// the tree exists before the first Awake.
class ActivationBatch {
public:
    ActivationBatch();
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
};

}  // namespace engine
