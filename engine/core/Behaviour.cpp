/*
 * Switches a component on and off and drives the routines it owns. StartCoroutine runs a routine
 * up to its first suspension, and ResumeRoutines continues those due in a phase. Stopping only
 * marks a routine; SweepStoppedRoutines erases the marked ones once resumeDepth_ is back at 0. The
 * World is told when the list gets its first routine and when a sweep leaves it empty.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() {
    World::RemoveBehaviour(this);
    routines_.clear();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Before Awake, or on an inactive object, only the flag changes and no hook runs.
    if (!awoken_ || !gameObject().activeInHierarchy()) return;
    if (enabled) {
        World::AwakeAndEnable(*this);
    } else {
        World::Disable(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && awoken_ && gameObject().activeInHierarchy(); }

Coroutine Behaviour::StartCoroutine(Routine routine) { return StartCoroutine(std::string{}, std::move(routine)); }

Coroutine Behaviour::StartCoroutine(std::string name, Routine routine) {
    if (!routine.valid()) return {};
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" + this->name() + "' is inactive");
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->id = RoutineState::NextId();
    state->name = std::move(name);
    state->stack.push_back(routine.release());
    RoutineState* raw = state.get();
    routines_.push_back(std::move(state));
    if (routines_.size() == 1) World::RoutinesBegan(this);
    // Made before the routine runs, because one that finishes at once is erased by the sweep below
    // and raw then dangles.
    Coroutine handle(raw->id);

    // While this is above 0 no sweep erases anything, so the routine may stop itself or its
    // siblings from inside.
    ++resumeDepth_;
    raw->running = true;
    bool more = false;
    try {
        more = raw->Resume();
    } catch (const std::exception& error) {
        Log::Error("Routine of " + TypeName() + " on '" + this->name() + "' failed: " + error.what());
    }
    raw->running = false;
    // An exception leaves `more` false, so a failed routine ends just like a finished one.
    if (!more) raw->stopped = true;
    --resumeDepth_;
    SweepStoppedRoutines();
    return handle;
}

void Behaviour::StopCoroutine(const Coroutine& handle) {
    for (auto& state : routines_)
        if (state->id == handle.id()) state->stopped = true;
    SweepStoppedRoutines();
}

void Behaviour::StopCoroutine(const std::string& name) {
    // Routines started without a name carry an empty one, so an empty argument must match nothing.
    for (auto& state : routines_)
        if (!name.empty() && state->name == name) state->stopped = true;
    SweepStoppedRoutines();
}

void Behaviour::StopAllCoroutines() {
    for (auto& state : routines_) state->stopped = true;
    SweepStoppedRoutines();
}

size_t Behaviour::RunningCoroutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const auto& state) { return !state->stopped; }));
}

void Behaviour::ResumeRoutines(RoutinePhase phase) {
    Ref<Behaviour> self(this);
    ++resumeDepth_;
    const size_t count = routines_.size();
    // The count is fixed up front: a routine started during this pass has already run its first
    // part and waits for a later pass. Indexing is used because such a start may reallocate the
    // vector, while the state it points to stays put.
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineState* state = routines_[i].get();
        if (state->stopped || !state->Due(phase)) continue;
        state->running = true;
        bool more = false;
        try {
            more = state->Resume();
        } catch (const std::exception& error) {
            Log::Error("Routine of " + TypeName() + " on '" + name() + "' failed: " + error.what());
        }
        state->running = false;
        if (!more) state->stopped = true;
    }
    --resumeDepth_;
    SweepStoppedRoutines();
}

void Behaviour::SweepStoppedRoutines() {
    // A routine's frames are never destroyed while any routine of this behaviour is executing:
    // the stopped one may be the caller.
    if (resumeDepth_ > 0) return;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& state) { return state->stopped; }),
                    routines_.end());
    // Also reached when nothing was erased, for example by StopAllCoroutines on a behaviour that
    // has no routines.
    if (routines_.empty()) World::RoutinesEnded(this);
}

}  // namespace engine
