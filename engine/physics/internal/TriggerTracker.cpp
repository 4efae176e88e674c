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
namespace {

// The behaviours of an object that is not being destroyed, taken before any is called so that a
// handler adding or removing components does not disturb the walk.
std::vector<Ref<Behaviour>> Listeners(GameObject* object) {
    std::vector<Ref<Behaviour>> listeners;
    if (!object || object->IsDestroyRequested()) return listeners;
    for (const auto& component : object->components())
        if (auto* behaviour = component->AsBehaviour()) listeners.emplace_back(behaviour);
    return listeners;
}

}  // namespace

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

void TriggerTracker::Update(std::vector<Overlap> overlaps) {
    for (Overlap& overlap : overlaps)
        if (overlap.b.collider->GetInstanceID() < overlap.a.collider->GetInstanceID()) std::swap(overlap.a, overlap.b);
    auto keyOf = [](const Overlap& overlap) { return KeyOf(*overlap.a.collider, *overlap.b.collider); };
    std::sort(overlaps.begin(), overlaps.end(),
              [&](const Overlap& x, const Overlap& y) { return keyOf(x) < keyOf(y); });
    overlaps.erase(std::unique(overlaps.begin(), overlaps.end(),
                               [&](const Overlap& x, const Overlap& y) { return keyOf(x) == keyOf(y); }),
                   overlaps.end());

    // Handles first: a handler may destroy any collider of the list.
    std::vector<uint64_t> exits;
    std::vector<Pair> enters;
    auto held = pairs_.begin();
    auto found = overlaps.begin();
    while (held != pairs_.end() || found != overlaps.end()) {
        if (found == overlaps.end() || (held != pairs_.end() && held->key < keyOf(*found))) {
            exits.push_back((held++)->key);
        } else if (held == pairs_.end() || keyOf(*found) < held->key) {
            enters.push_back({keyOf(*found), Hold(found->a), Hold(found->b)});
            ++found;
        } else {
            ++held;
            ++found;
        }
    }

    for (uint64_t key : exits) Exit(key);
    for (const Pair& pair : enters) {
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
    std::vector<uint64_t> leaving;
    for (const Pair& pair : pairs_)
        if (static_cast<uint32_t>(pair.key >> 32) == id || static_cast<uint32_t>(pair.key) == id)
            leaving.push_back(pair.key);
    for (uint64_t key : leaving) Exit(key);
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

void TriggerTracker::Deliver(bool enter, const HeldSide& self, const HeldSide& other) {
    if (!self.collider) return;
    std::vector<Ref<Behaviour>> listeners = Listeners(&self.collider->gameObject());
    for (Ref<Behaviour>& behaviour : Listeners(self.bodyObject.get())) listeners.push_back(std::move(behaviour));
    for (const Ref<Behaviour>& ref : listeners) {
        Behaviour* behaviour = ref.get();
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
