#pragma once
// Keeps the set of overlapping collider pairs that report triggers, and turns each step's overlaps
// into OnTriggerExit and OnTriggerEnter calls, delivered after the step in the order of the pairs'
// instance ids (exits first), so runs are deterministic.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Collider;
class GameObject;

class TriggerTracker {
public:
    /// One collider of a pair and who hears about it: the behaviours on the collider's object and,
    /// when the collider's Rigidbody sits on an ancestor, on that ancestor (`bodyObject`).
    struct Side {
        Collider* collider = nullptr;
        GameObject* bodyObject = nullptr;
    };
    struct Overlap {
        Side a;
        Side b;
        /// Set by Update.
        uint64_t key = 0;
    };

    /// The step's overlaps (each pair at least once, in any order and orientation; the list is
    /// sorted in place) replace the last step's: pairs gone report exits, new pairs report enters.
    /// A pair whose collider left the world while earlier messages were delivered is skipped.
    void Update(std::vector<Overlap>& overlaps);
    /// Reports the exits of every pair that involves `collider` now (a pair whose enter is being
    /// delivered, right after that enter), to the same listeners that heard the enter; `collider`
    /// is leaving the world and still alive.
    void Remove(const Collider& collider);
    /// Forgets every pair without reporting (the world is going away).
    void Clear() { pairs_.clear(); }

private:
    struct HeldSide {
        Ref<Collider> collider;
        Ref<GameObject> bodyObject;
    };
    struct Pair {
        uint64_t key;
        HeldSide a;
        HeldSide b;
    };

    static bool InWorld(const Collider* collider);
    static HeldSide Hold(const Side& side);
    static uint64_t KeyOf(const Collider& a, const Collider& b);
    void Deliver(bool enter, const HeldSide& self, const HeldSide& other);
    /// Appends the behaviours of an object that is not being destroyed to listeners_.
    void AddListeners(GameObject* object);
    void Enter(const Pair& pair);
    void Exit(uint64_t key);

    /// Sorted by key; a pair is here from its delivered enter until its exit.
    std::vector<Pair> pairs_;
    // Kept from step to step so that delivering allocates nothing once they have grown: the
    // step's exits and enters, and a stack of the listeners of the messages being delivered (a
    // handler's message is delivered above the one that called it).
    std::vector<uint64_t> exits_;
    std::vector<Pair> enters_;
    std::vector<Ref<Behaviour>> listeners_;
    /// The pair whose enter is being delivered, and whether its exit was asked for meanwhile.
    std::optional<uint64_t> entering_;
    bool exitAsked_ = false;
};

}  // namespace engine
