#include "engine/physics/internal/TriggerTracker.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsKey.h"

namespace engine {

bool TriggerTracker::InWorld(const Collider* collider) {
    return collider && collider->record(PhysicsKey{}) != nullptr;
}

TriggerTracker::HeldSide TriggerTracker::Hold(const Side& side) {
    return {Ref<Collider>(side.collider), Ref<GameObject>(side.bodyObject)};
}

uint64_t TriggerTracker::KeyOf(const Collider& a, const Collider& b) {
    auto low = static_cast<uint32_t>(std::min(a.GetInstanceID(), b.GetInstanceID()));
    auto high = static_cast<uint32_t>(std::max(a.GetInstanceID(), b.GetInstanceID()));
    return static_cast<uint64_t>(low) << 32 | high;
}

void TriggerTracker::Update(std::vector<Overlap>& overlaps) {
    for (Overlap& overlap : overlaps) {
        if (overlap.b.collider->GetInstanceID() < overlap.a.collider->GetInstanceID()) std::swap(overlap.a, overlap.b);
        overlap.key = KeyOf(*overlap.a.collider, *overlap.b.collider);
    }
    std::sort(overlaps.begin(), overlaps.end(), [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
    overlaps.erase(std::unique(overlaps.begin(), overlaps.end(),
                               [](const Overlap& x, const Overlap& y) { return x.key == y.key; }),
                   overlaps.end());

    // Handles first: a handler may destroy any collider of the list.
    exits_.clear();
    enters_.clear();
    auto held = pairs_.begin();
    auto found = overlaps.begin();
    while (held != pairs_.end() || found != overlaps.end()) {
        if (found == overlaps.end() || (held != pairs_.end() && held->key < found->key)) {
            exits_.push_back((held++)->key);
        } else if (held == pairs_.end() || found->key < held->key) {
            enters_.push_back({found->key, Hold(found->a), Hold(found->b)});
            ++found;
        } else {
            ++held;
            ++found;
        }
    }

    for (uint64_t key : exits_) Exit(key);
    for (const Pair& pair : enters_) {
        // An earlier handler may have switched off, deactivated or destroyed either collider.
        if (!InWorld(pair.a.collider.get()) || !InWorld(pair.b.collider.get())) continue;
        auto at = std::lower_bound(pairs_.begin(), pairs_.end(), pair.key,
                                   [](const Pair& p, uint64_t k) { return p.key < k; });
        if (at != pairs_.end() && at->key == pair.key) continue;
        pairs_.insert(at, pair);
        Enter(pair);
    }
}

void TriggerTracker::Enter(const Pair& pair) {
    // A handler that takes a collider of this pair out of the world asks for the exit; both sides
    // hear the enter first, then the exit.
    entering_ = pair.key;
    exitAsked_ = false;
    Deliver(true, pair.a, pair.b);
    Deliver(true, pair.b, pair.a);
    entering_.reset();
    if (exitAsked_) Exit(pair.key);
}

void TriggerTracker::Remove(const Collider& collider) {
    auto id = static_cast<uint32_t>(collider.GetInstanceID());
    // In key order, looked up afresh after each exit, whose handlers may end other pairs.
    std::optional<uint64_t> last;
    for (;;) {
        auto at = last ? std::upper_bound(pairs_.begin(), pairs_.end(), *last,
                                          [](uint64_t k, const Pair& pair) { return k < pair.key; })
                       : pairs_.begin();
        at = std::find_if(at, pairs_.end(), [id](const Pair& pair) {
            return static_cast<uint32_t>(pair.key >> 32) == id || static_cast<uint32_t>(pair.key) == id;
        });
        if (at == pairs_.end()) return;
        last = at->key;
        Exit(at->key);
    }
}

void TriggerTracker::Exit(uint64_t key) {
    if (key == entering_) {
        exitAsked_ = true;
        return;
    }
    auto at = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& pair, uint64_t k) { return pair.key < k; });
    // A handler of an earlier exit may have reported this one already.
    if (at == pairs_.end() || at->key != key) return;
    Pair pair = *at;
    pairs_.erase(at);
    Deliver(false, pair.a, pair.b);
    Deliver(false, pair.b, pair.a);
}

void TriggerTracker::AddListeners(GameObject* object) {
    if (!object || object->IsDestroyRequested()) return;
    for (const auto& component : object->components())
        if (auto* behaviour = component->AsBehaviour(); behaviour && behaviour->hearsTriggers())
            listeners_.emplace_back(behaviour);
}

void TriggerTracker::Deliver(bool enter, const HeldSide& self, const HeldSide& other) {
    if (!self.collider) return;
    // Taken before any is called, so that a handler adding or removing components does not
    // disturb the walk; read by index, as a handler's own messages may grow the stack.
    const size_t first = listeners_.size();
    AddListeners(&self.collider->gameObject());
    AddListeners(self.bodyObject.get());
    const size_t end = listeners_.size();
    struct Pop {
        std::vector<Ref<Behaviour>>& stack;
        size_t size;
        ~Pop() { stack.resize(size); }
    } pop{listeners_, first};
    for (size_t index = first; index < end; ++index) {
        Behaviour* behaviour = listeners_[index].get();
        Collider* partner = other.collider.get();
        if (!partner) return;
        if (!behaviour || behaviour->IsDestroyRequested() || !behaviour->isActiveAndEnabled()) continue;
        try {
            if (enter) {
                behaviour->OnTriggerEnter(*partner);
            } else {
                behaviour->OnTriggerExit(*partner);
            }
        } catch (const std::exception& error) {
            Log::Error(std::string(enter ? "OnTriggerEnter" : "OnTriggerExit") + " of " + behaviour->TypeName() +
                       " on '" + behaviour->name() + "' failed: " + error.what());
        }
    }
}

}  // namespace engine
